/*
 * Builds a small scene for script tests and gives its probe the means to note pointer and touch
 * input. The constructor creates the objects, wires the references between them and only then
 * awakens them. On each update the probe reads the world's input and turns screen positions into
 * world points through the main camera, so a test can compare what a script did with what the game
 * saw.
 */
#include "tests/support/script_fixture.h"
#include "host/ui/Input.h"

namespace game_test {

void ScriptProbe::update() {
  const host::Input& in = world().input();
  host::Camera* cam = world().mainCamera();
  // Presses and releases are checked separately, so both count if they arrive in the same frame.
  if (in.getMouseButtonDown(0)) {
    ++downs;
    downAt = cam->screenToWorld(in.mousePosition());
  }
  if (in.getMouseButtonUp(0)) ++ups;
  // Follows the first touch only. With no touch the old phase and point stay, so they can still be
  // read after the finger has gone.
  if (in.touchCount() > 0) {
    touchPhase = static_cast<int>(in.getTouch(0).phase);
    touchAt = cam->screenToWorld(in.getTouch(0).position);
  }
}

STICKBOX_BEHAVIOUR(ScriptProbe);
// The "Go" button below refers to this handler by the string "hit", so the two names must change
// together.
STICKBOX_HANDLER(ScriptProbe, hit);

namespace {
host::Object* body(host::World& w, const char* name, host::Vec2 at,
                   host::Object* parent = nullptr) {
  host::Object* o = w.create(name, parent);
  o->setPosition(at);
  o->add<host::Rigidbody>();
  o->add<host::Collider>()->size = {1, 1};
  return o;
}
}  // namespace

ScriptFixture::ScriptFixture() {
  for (const char* name : {"dot", "ring"}) {
    host::Sprite s;
    s.name = name;
    world.assets().addSprite(std::move(s));
  }
  host::Object* cam = world.create("Main Camera");
  cam->setTag("MainCamera");
  cam->setLocalPosition({0, 0, -10});
  cam->add<host::Camera>();

  host::Object* ground = world.create("ground");
  // The centre at -0.5 with height 1 puts the top at y = 0, where the crates, one unit high and
  // centred at 0.5, just rest.
  ground->setPosition(host::Vec2{0, -0.5f});
  ground->add<host::Collider>()->size = {40, 1};

  box = body(world, "Box A", {0, 2});
  box->add<host::SpriteRenderer>()->sprite = world.assets().sprite("dot");
  probe = box->add<ScriptProbe>();
  // Only this arm is hinged to the box; the second has the same name but no joint, and alone
  // carries a "hand".
  body(world, "arm", {1, 2}, box)->add<host::HingeJoint>()->connectedBody =
      box->get<host::Rigidbody>();
  host::Object* arm2 = body(world, "arm", {-1, 2}, box);
  world.create("hand", arm2)->setPosition(host::Vec2{-1.5f, 2});

  host::Object* crate1 = body(world, "crate", {3, 0.5f});
  host::Object* crate2 = body(world, "crate", {5, 0.5f});
  // The target and the first item are the same crate, so both kinds of reference field have
  // something real to show.
  probe->target = crate1;
  probe->items = {crate1, crate2};

  host::Object* ball = world.create("Ball");
  ball->setActive(false);
  ball->add<host::Rigidbody>();
  auto* c = ball->add<host::Collider>();
  c->shape = host::ShapeKind::circle;

  host::Object* canvas = world.create("Canvas");
  canvas->add<host::Canvas>();
  host::Object* go = world.create("Go", canvas);
  auto* rect = go->add<host::UiRect>();
  // Both anchors sit at one point, so the button keeps its own size, and the negative offset moves
  // it in from that corner.
  rect->anchorMin = rect->anchorMax = {1, 1};
  rect->anchoredPosition = {-100, -100};
  rect->size = {120, 80};
  go->add<host::Image>();
  auto* button = go->add<host::Button>();
  button->target = probe;
  button->handler = "hit";
  // Comes last, so the behaviours wake with their references and handlers already set.
  world.awakenPending();
}

}  // namespace game_test
