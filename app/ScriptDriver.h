#pragma once
#include "app/Options.h"

namespace app {

/// Runs the game headless under a script of driver commands; returns the exit status
/// (0 all expectations held, 1 an expectation failed, 2 a malformed script).
int runScript(const Options& options);

}  // namespace app
