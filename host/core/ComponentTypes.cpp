/*
 * Creates components from type names. Host types are looked up first, in a fixed table; other
 * names go to the behaviour registry, whose null for an unknown name is passed on. A behaviour
 * registered under a host type's name is therefore never made here.
 */
#include "host/core/ComponentTypes.h"

#include <functional>
#include <map>

#include "host/render/Animator.h"
#include "host/audio/AudioSource.h"
#include "host/core/BehaviourRegistry.h"
#include "host/ui/Button.h"
#include "host/render/Camera.h"
#include "host/ui/Canvas.h"
#include "host/physics/Collider.h"
#include "host/physics/DistanceJoint.h"
#include "host/physics/HingeJoint.h"
#include "host/ui/Image.h"
#include "host/render/LineRenderer.h"
#include "host/physics/Rigidbody.h"
#include "host/render/SpriteRenderer.h"
#include "host/ui/Text.h"
#include "host/ui/UiRect.h"

namespace host {

namespace {
template <class T>
std::pair<std::string, std::function<std::unique_ptr<Component>()>> entry() {
  // A temporary instance supplies the key, so the table always agrees with typeName(); T needs a
  // default constructor.
  return {T().typeName(), [] { return std::make_unique<T>(); }};
}
}  // namespace

std::unique_ptr<Component> makeComponent(const std::string& typeName) {
  // Filled once, on the first call, and shared by later ones.
  static const std::map<std::string, std::function<std::unique_ptr<Component>()>> host{
      entry<Animator>(), entry<AudioSource>(),  entry<Button>(),        entry<Camera>(),
      entry<Canvas>(),   entry<Collider>(),     entry<DistanceJoint>(), entry<HingeJoint>(),
      entry<Image>(),    entry<LineRenderer>(), entry<Rigidbody>(),     entry<SpriteRenderer>(),
      entry<Text>(),     entry<UiRect>()};
  if (auto it = host.find(typeName); it != host.end()) return it->second();
  return BehaviourRegistry::instance().make(typeName);
}

}  // namespace host
