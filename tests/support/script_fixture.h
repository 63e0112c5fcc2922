#pragma once
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/script/ScriptDriver.h"
#include "host/core/Assets.h"
#include "host/core/Behaviour.h"
#include "host/core/BehaviourRegistry.h"
#include "host/ui/Button.h"
#include "host/render/Camera.h"
#include "host/ui/Canvas.h"
#include "host/physics/Collider.h"
#include "host/physics/HingeJoint.h"
#include "host/ui/Image.h"
#include "host/physics/Rigidbody.h"
#include "host/render/SpriteRenderer.h"
#include "host/ui/UiRect.h"
#include "host/core/World.h"

namespace game_test {

/// Records what the pointer, the touches and its button do; lists a field of every kind.
class ScriptProbe : public host::BehaviourOf<ScriptProbe> {
 public:
  int count = 3, hits = 0, downs = 0, ups = 0, enters = 0, touchPhase = -1;
  float speed = 1.5f;
  bool flag = false;
  std::string label = "hello";
  host::Vec2 aim, downAt, touchAt;
  host::Ref<host::Object> target;
  std::vector<host::Ref<host::Object>> items;

  void fields(host::Fields& f) override {
    f("count", count);
    f("speed", speed);
    f("flag", flag);
    f("label", label);
    f("aim", aim);
    f("target", target);
    f("items", items);
    f("hits", hits);
    f("downs", downs);
    f("ups", ups);
    f("enters", enters);
    f("downAt", downAt);
    f("touchPhase", touchPhase);
    f("touchAt", touchAt);
  }
  void update() override;
  void onPointerEnter() override { ++enters; }
  void hit() { ++hits; }
};

/// A small scene: a camera (size 5), the ground, "Box A" with the probe and two children
/// named "arm" (the second with a "hand"), two "crate"s, an inactive "Ball" template, and a
/// canvas with a button "Go" bound to the probe's hit().
struct ScriptFixture {
  host::World world{1};
  host::Object* box = nullptr;
  ScriptProbe* probe = nullptr;

  ScriptFixture();
};

struct ScriptRun {
  int status = -1;
  std::string err;
  std::vector<nlohmann::ordered_json> lines;  ///< every line printed, parsed
  const nlohmann::ordered_json& summary() const { return lines.back(); }
};

inline ScriptRun runScript(host::World& world, const std::string& text,
                           app::ScriptRunner::Config config = {}) {
  std::ostringstream out, err;
  ScriptRun r;
  r.status = app::runScriptText(world, text, out, err, config);
  r.err = err.str();
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);)
    r.lines.push_back(nlohmann::ordered_json::parse(line));
  return r;
}

}  // namespace game_test
