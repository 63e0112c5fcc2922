/*
 * Builds a world from the options, brings in a saved scene or a link if one is given, then feeds
 * script commands to a runner and turns the outcome into an exit status. A script held as text is
 * parsed whole and then run, while standard input is parsed and run a line at a time. Both ways
 * end with the runner's summary on the output, even when a malformed command stops them.
 */
#include "app/script/ScriptDriver.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/Services.h"
#include "app/codec/InputError.h"
#include "app/codec/JsonValue.h"
#include "app/save/SavedScenes.h"
#include "app/save/SceneLink.h"
#include "app/save/UndoHistory.h"
#include "app/script/ScriptParser.h"
#include "host/core/Bindings.h"
#include "host/core/Settings.h"
#include "scene/Bootstrap.h"

namespace app {

namespace {

int finish(const ScriptRunner& runner, std::ostream& out) {
  out << jsonText(runner.summary()) << '\n';
  out.flush();
  return runner.failed() > 0 ? 1 : 0;
}

// Status 2 wins over any failed expectations, which still show in the summary.
int stop(const ScriptRunner& runner, const InputError& e, std::ostream& out, std::ostream& err) {
  err << "line " << e.line << ": " << e.what() << '\n';
  finish(runner, out);
  return 2;
}

std::string settingsPath(const Options& options) {
  return options.settings.empty() ? scene::defaultSettingsPath() : options.settings;
}

}  // namespace

int runScriptText(host::World& world, const std::string& text, std::ostream& out, std::ostream& err,
                  ScriptRunner::Config config) {
  ScriptRunner runner(world, out, std::move(config));
  try {
    // parseText finishes before the loop body first runs, so a parse error leaves the world
    // untouched.
    for (const ScriptCommand& c : ScriptParser::parseText(text)) runner.execute(c);
  } catch (const InputError& e) {
    return stop(runner, e, out, err);
  }
  return finish(runner, out);
}

int runScriptStream(host::World& world, std::istream& in, std::ostream& out, std::ostream& err,
                    ScriptRunner::Config config) {
  ScriptRunner runner(world, out, std::move(config));
  std::string line;
  try {
    // n counts every line read, including those that yield no command, so errors give the line's
    // place in the input. A bad third line stops the run after the first two have taken effect.
    for (int n = 1; std::getline(in, line); ++n) {
      if (auto c = ScriptParser::parseLine(line, n)) runner.execute(*c);
      out.flush();
    }
  } catch (const InputError& e) {
    return stop(runner, e, out, err);
  }
  return finish(runner, out);
}

void buildScriptedGame(host::World& world, const Options& options) {
  host::Settings settings = host::Settings::load(settingsPath(options));
  world.app().platform = options.platform;
  world.screenWidth = options.width;
  world.screenHeight = options.height;
  // Zero or less keeps the density the world already has.
  if (options.dpi > 0) world.screenDpi = options.dpi;
  scene::startGame(world, settings);
  installHistory(world);
}

int runScript(const Options& options) {
  std::string text;
  if (options.script != "-") {
    std::error_code ec;
    // On some platforms a folder opens as a stream and reads as empty, which would pass for an
    // empty script. With ec a missing path does not throw here and is reported by the open below.
    if (std::filesystem::is_directory(options.script, ec)) {
      std::cerr << "the script " << options.script << " is a folder, not a file\n";
      return 2;
    }
    std::ifstream file(options.script);
    if (!file) {
      std::cerr << "cannot read the script " << options.script << '\n';
      return 2;
    }
    std::stringstream all;
    all << file.rdbuf();
    text = all.str();
  }
  // Declared before world so that it is destroyed after it, locals going in reverse order.
  Services services;
  host::World world(options.seed);
  services = attachServices(world, options.platform, options.network);
  try {
    buildScriptedGame(world, options);
  } catch (const host::SettingsError& e) {
    std::cerr << e.what() << '\n';
    return 2;
  } catch (const host::BindingError& e) {
    // Ends with 1, the status a failed expectation gives as well; a settings error gives 2.
    std::cerr << e.what() << '\n';
    return 1;
  }

  // A scene file that fails ends the run, unlike a link. With both options given, the link is
  // applied second.
  if (!options.load.empty()) {
    std::string error;
    if (!startFromScene(world, options.load, error)) {
      std::cerr << error << '\n';
      return 2;
    }
  }
  // A link is outside input: a bad one leaves the default scene, with the reason.
  if (!options.loadLink.empty()) {
    std::string error;
    if (!startFromLink(world, options.loadLink, error))
      std::cerr << "stickbox: " << error << "; starting with the default scene\n";
  }
  ScriptRunner::Config config;
  config.shotsFolder = options.shotsFolder;
  if (options.script == "-") return runScriptStream(world, std::cin, std::cout, std::cerr, config);
  return runScriptText(world, text, std::cout, std::cerr, config);
}

}  // namespace app
