#pragma once
// The whole game in a headless world: the shipped art and sounds, the default scene, a fixed
// frame of 1/60 s, and a finger that presses, drags and lets go at world points.

#include <gtest/gtest.h>

#include <string>

#include "host/core/Assets.h"
#include "host/render/Camera.h"
#include "host/core/Settings.h"
#include "host/ui/Input.h"
#include "host/ui/UiLayer.h"
#include "host/core/World.h"
#include "scene/Bootstrap.h"
#include "stickmen/stick.h"
#include "director/display.h"

namespace game_test {

constexpr float kFrame = 1.0f / 60;

class GameWorld {
 public:
  /// What a run is played as, and the backends it gets (they must outlive the GameWorld).
  struct Setup {
    host::Platform platform = host::Platform::desktop;
    host::AdNetworks* ads = nullptr;
    host::WebClient* web = nullptr;
  };

  explicit GameWorld(uint64_t seed = 1) : GameWorld(seed, Setup{}) {}
  GameWorld(uint64_t seed, const Setup& setup) : world(seed) {
    world.app().platform = setup.platform;
    world.setAds(setup.ads);
    world.setWeb(setup.web);
    scene::startGame(world, host::Settings::load(scene::defaultSettingsPath()));
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) world.step(kFrame);
  }
  void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }

  display& board() { return *display::find(world); }
  host::Camera& camera() { return *world.mainCamera(); }
  host::Object* find(const std::string& name, size_t k = 0) { return world.find(name, k); }
  stick& stickOf(host::Object* root) { return *root->get<stick>(); }

  host::Vec2 screenOf(host::Vec2 worldPoint) { return camera().worldToScreen(worldPoint); }

  // The finger: events are taken in at the start of the next frame.
  void pointerTo(host::Vec2 worldPoint) {
    world.input().pointerEvent(host::Input::PointerAction::move, screenOf(worldPoint));
  }
  void press(host::Vec2 worldPoint) {
    world.input().pointerEvent(host::Input::PointerAction::down, screenOf(worldPoint));
    frames(1);
  }
  void dragTo(host::Vec2 worldPoint, int over = 20) {
    host::Vec2 from = camera().screenToWorld(world.input().mousePosition());
    for (int i = 1; i <= over; ++i) {
      pointerTo(from + (worldPoint - from) * (static_cast<float>(i) / over));
      frames(1);
    }
  }
  void release() {
    world.input().pointerEvent(host::Input::PointerAction::up, world.input().mousePosition());
    frames(1);
  }
  /// Screen point of a control, for pressing it.
  void clickControl(const std::string& name) {
    auto at = world.ui().controlCenter(find(name));
    ASSERT_TRUE(at.has_value()) << name << " is not shown";
    world.input().pointerEvent(host::Input::PointerAction::down, *at);
    frames(1);
    world.input().pointerEvent(host::Input::PointerAction::up, *at);
    frames(1);
  }

  host::World world;
};

}  // namespace game_test
