#include "stickmen/stickPress.h"

#include "director/RopeTool.h"
#include "director/display.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"
#include "host/physics/HingeJoint.h"
#include "host/physics/Physics.h"
#include "host/physics/Rigidbody.h"
#include "host/render/Camera.h"
#include "host/ui/Input.h"
#include "host/ui/PointerOver.h"
#include "stickmen/StickmanKinds.h"
#include "stickmen/StickmanParts.h"
#include "stickmen/stick.h"

namespace {
// The finger anchor sits this far in front of the camera.
constexpr float kAnchorDepth = 100;

// The collider a press lands on: this object's own if it is under the pointer, otherwise the
// first solid collider there that moves with a body. Trigger areas (the finger's own checker,
// the bin) are never taken.
host::Collider* colliderAt(host::World& world, host::Vec2 point, const host::Object& own) {
  host::Collider* found = nullptr;
  for (host::Collider* c : world.physics().overlapPointAll(point)) {
    if (c->isTrigger) continue;
    if (&c->object() == &own) return c;
    if (!found && c->attachedRigidbody()) found = c;
  }
  return found;
}
}  // namespace

void stickPress::fields(host::Fields& f) {
  f("press", press);
  f("over", over);
  f("father", father);
}

bool stickPress::isHeld(const host::Object& o) {
  auto* grab = o.get<stickPress>();
  return grab && grab->press;
}

void stickPress::onPointerOver() { over = true; }

void stickPress::onPointerExit() { over = false; }

void stickPress::update() {
  // Runs only in frames where the pointer button changes (see hooks()), for every grabbable
  // part: one the finger is neither over nor holding has nothing to do.
  if (!over && !press) return;
  const host::Input& input = world().input();
  bool down = input.getMouseButtonDown(0) && over;
  bool up = input.getMouseButtonUp(0) && press;
  if (!down && !up) return;
  display* d = display::find(world());
  if (!d) return;
  bool listShown = d->invList && d->invList->activeInHierarchy();
  if (down && !listShown) pressStep(*d);
  if (input.getMouseButtonUp(0) && press) releaseStep(*d);
}

void stickPress::pressStep(display& d) {
  press = true;
  d.pressedInst = host::Ref<host::Object>(&object());
  d.otherButtonsOff();
  GetRigidbodyFromMouseClick();
  actionButtonSelection(d);
  ropeTap(d);
}

void stickPress::releaseStep(display& d) {
  d.pressedInst = nullptr;
  if (host::Object* anchor = d.mouseHinge.get())
    if (auto* hinge = anchor->get<host::HingeJoint>()) hinge->setConnectedBody(nullptr);
  press = false;
}

host::Rigidbody* stickPress::GetRigidbodyFromMouseClick() {
  display* d = display::find(world());
  host::Camera* cam = world().mainCamera();
  host::Object* anchor = d ? d->mouseHinge.get() : nullptr;
  if (!cam || !anchor) return nullptr;
  host::Vec2 point = cam->screenToWorld(world().input().mousePosition());
  host::Collider* hit = colliderAt(world(), point, object());
  host::Vec2 hold = point;
  if (!hit) {
    // A fingertip that missed a thin limb by a little: the nearest body in reach, held by its
    // point nearest to the finger.
    host::PointerOver::Hit near = world().pointerOver().hitAt(point);
    hit = near.collider;
    hold = near.point;
  }
  anchor->setPosition(host::Vec3{point, cam->object().position().z + kAnchorDepth});
  auto* hinge = anchor->get<host::HingeJoint>();
  host::Rigidbody* body = hit ? hit->attachedRigidbody() : nullptr;
  if (!hinge || !body) return nullptr;
  // The body hangs from the finger at the very point that was touched.
  hinge->autoConfigureConnectedAnchor = false;
  hinge->connectedAnchor = (hold - body->position()).rotated(-body->object().rotation());
  hinge->setConnectedBody(body);
  return body;
}

void stickPress::actionButtonSelection(display& d) {
  if (display::selectActionButton) display::selectActionButton(d, object());
}
void stickPress::ropeTap(display& d) { RopeTool::tap(d, &object()); }

void stickPress::onCollisionEnter(const host::Collision& collision) { handOverFirearm(collision); }

// A held firearm pushed into a stickman that has none goes into its hand.
bool stickPress::handOverFirearm(const host::Collision& collision) {
  if (object().tag() != "gun" || !press) return false;
  host::Rigidbody* otherBody = collision.rigidbody.get();
  host::Object* root = otherBody ? otherBody->object().parent() : nullptr;
  if (!root || !stickman::isStickmanRoot(*root)) return false;
  stick* holder = root->get<stick>();
  if (!holder || holder->puskaActive) return false;
  int kind = stickman::firearmKindOfCopy(object().name());
  host::Object* piece = stickman::firearmPiece(root, kind);
  if (!piece) return false;
  holder->puskaActive = true;
  piece->setActive(true);
  if (display* d = display::find(world())) {
    if (host::Object* held = d->pressedInst.get())
      if (auto* grab = held->get<stickPress>()) grab->press = false;
    d->pressedInst = nullptr;
  }
  world().destroy(&object());
  return true;
}

void stickPress::onDestroy() {
  if (host::Object* f = father.get()) world().destroy(f);
}

STICKBOX_BEHAVIOUR(stickPress);
