#pragma once
#include <istream>
#include <ostream>
#include <string>

#include "app/Options.h"
#include "app/script/ScriptRunner.h"
#include "host/core/World.h"

namespace app {

/// Runs the game headless under a script of driver commands; returns the exit status
/// (0 all expectations held, 1 an expectation failed, 2 a malformed script).
int runScript(const Options& options);

/// Builds the game into an empty world the way a scripted run has it: platform, screen size,
/// art, sounds, then the default scene. Throws host::SettingsError for a bad settings file.
void buildScriptedGame(host::World& world, const Options& options);

/// Runs a whole script on a world that is already built: every line is checked before the
/// first one runs. JSON lines (dumps, failed expectations, the closing summary) go to `out`,
/// "line N: what is wrong" to `err`. Returns the exit status as runScript does.
int runScriptText(host::World& world, const std::string& text, std::ostream& out, std::ostream& err,
                  ScriptRunner::Config config = {});

/// Runs commands as they arrive, line by line (standard input), flushing `out` after each.
int runScriptStream(host::World& world, std::istream& in, std::ostream& out, std::ostream& err,
                    ScriptRunner::Config config = {});

}  // namespace app
