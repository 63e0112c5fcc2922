/*
 * Makes components from their type names: a fixed table serves the host's own types, and other
 * names go to the behaviour registry.
 */
#include "host/ComponentTypes.h"

#include <functional>
#include <map>

#include "host/Animator.h"
#include "host/AudioSource.h"
#include "host/BehaviourRegistry.h"
#include "host/Button.h"
#include "host/Camera.h"
#include "host/Canvas.h"
#include "host/Collider.h"
#include "host/DistanceJoint.h"
#include "host/HingeJoint.h"
#include "host/Image.h"
#include "host/LineRenderer.h"
#include "host/Rigidbody.h"
#include "host/SpriteRenderer.h"
#include "host/Text.h"
#include "host/UiRect.h"

namespace host {

namespace {
template <class T>
std::pair<std::string, std::function<std::unique_ptr<Component>()>> entry() {
  // A temporary T is built just to ask its name, so the key cannot drift from typeName(). T
  // therefore needs a default constructor that works without an object.
  return {T().typeName(), [] { return std::make_unique<T>(); }};
}
}  // namespace

std::unique_ptr<Component> makeComponent(const std::string& typeName) {
  // Built once, on the first call. "camera" yields a Camera, and a behaviour registered under a
  // listed name would not be reached.
  static const std::map<std::string, std::function<std::unique_ptr<Component>()>> host{
      entry<Animator>(), entry<AudioSource>(),  entry<Button>(),        entry<Camera>(),
      entry<Canvas>(),   entry<Collider>(),     entry<DistanceJoint>(), entry<HingeJoint>(),
      entry<Image>(),    entry<LineRenderer>(), entry<Rigidbody>(),     entry<SpriteRenderer>(),
      entry<Text>(),     entry<UiRect>()};
  if (auto it = host.find(typeName); it != host.end()) return it->second();
  return BehaviourRegistry::instance().make(typeName);
}

}  // namespace host
