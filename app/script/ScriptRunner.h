#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "app/script/ScriptCommand.h"
#include "app/script/ScriptDump.h"
#include "app/script/ScriptObjects.h"
#include "app/script/ScriptProperties.h"
#include "host/core/World.h"

namespace app {

/// Runs script commands on a world: frames of the real loop, pointer and touch input, field
/// reads and writes, dumps and screenshots. JSON lines go to `out`. A command that cannot run
/// throws InputError with its line.
class ScriptRunner {
 public:
  struct Config {
    float frameSeconds = 1.0f / 60;
    std::string shotsFolder;  ///< relative screenshot names are placed here
    /// Frames a run may take at most (0: no limit); a line that would go over it is an error.
    long long frameBudget = 0;
    /// False draws the frame of a screenshot line but writes no file (for the fuzzer).
    bool writeShots = true;
  };

  ScriptRunner(host::World& world, std::ostream& out, Config config);

  void execute(const ScriptCommand& c);
  /// Runs frames of the current frame time.
  void runFrames(int n);

  int frames() const { return frames_; }
  int expectations() const { return expectations_; }
  int failed() const { return failed_; }
  nlohmann::ordered_json summary() const;

  /// Where a point of a command is in the world, or on the screen in pixels.
  host::Vec2 worldPoint(const ScriptPoint& p);
  host::Vec2 screenPoint(const ScriptPoint& p);

 private:
  void click(const ScriptCommand& c);
  void pointer(const ScriptCommand& c);
  void touch(const ScriptCommand& c);
  void spawn(const ScriptCommand& c);
  void checkPhysicsBudget(host::Object& original, host::Vec2 at);
  void expect(const ScriptCommand& c);
  void dump(const ScriptCommand& c);
  void screenshot(const ScriptCommand& c);
  void save(const ScriptCommand& c);
  void load(const ScriptCommand& c);
  std::filesystem::path placeFile(const std::string& name) const;
  host::Object* required(const ScriptPath& path);
  host::Vec2 toScreen(host::Vec2 world);
  host::Vec2 toWorld(host::Vec2 screen);

  host::World& world_;
  std::ostream& out_;
  Config config_;
  ScriptObjects objects_;
  ScriptProperties properties_;
  ScriptDump dump_;
  int frames_ = 0, expectations_ = 0, failed_ = 0;
};

}  // namespace app
