/*
 * cut ignores whatever is not a stickman part, takes the owner apart if his joint flag is still
 * set, then starts the cutting sound and pushes the part. takeApart clears that flag, so later
 * touches by the loose parts bring only sound and push.
 */
#include "machines/StickmanCut.h"

#include "host/audio/AudioSource.h"
#include "host/physics/Collider.h"
#include "host/physics/HingeJoint.h"
#include "host/core/Object.h"
#include "host/physics/Rigidbody.h"
#include "host/core/World.h"
#include "stickmen/StickmanParts.h"
#include "stickmen/StickmanVoice.h"
#include "stickmen/stick.h"

namespace machines {

namespace {

void takeApart(host::World& world, stick& s, const host::Object& touched, const CutStyle& style) {
  // An entry may be empty and a part may have no hinge, so both are tested before anything is
  // removed.
  for (auto& entry : s.childrens)
    if (host::Collider* c = entry.get())
      if (auto* hinge = c->object().get<host::HingeJoint>()) world.destroyComponent(hinge);
  host::Vec2 at = touched.position().xy();
  if (host::Object* splash = world.instantiate(style.blood, {at.x, at.y, 0}, 0))
    splash->setActive(true);
  if (style.cries) stickman::playCry(world, style.cryVoice, *style.cries);
  s.stayOff();
  s.joint = false;
  s.timer = true;
}

void startCuttingSound(const CutStyle& style) {
  host::AudioSource* voice = style.cuttingVoice;
  // A playing voice is left alone, so parts touching in quick succession do not restart the sound
  // or swap its clip midway.
  if (!voice || voice->isPlaying()) return;
  if (style.cuttingClip) voice->clip = style.cuttingClip;
  voice->play();
}

}  // namespace

void cut(host::World& world, host::Object& touched, const CutStyle& style) {
  if (!stickman::isPart(touched)) return;
  stick* s = stickman::ownerOf(&touched);
  // A part without an owner skips this step but is still pushed below.
  if (s && s->joint) takeApart(world, *s, touched, style);
  startCuttingSound(style);
  if (auto* body = touched.get<host::Rigidbody>()) {
    float side = static_cast<float>(world.random().side());
    body->addForce({side * kCutPush, 0});
  }
}

}  // namespace machines
