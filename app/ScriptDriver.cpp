#include "app/ScriptDriver.h"

namespace app {

int runScript(const Options&) { return 2; }

}  // namespace app
