#pragma once
// A machine's running sound (engine, hum): its own sound source plays, looping, exactly while
// the machine runs.

namespace host {
class Object;
}

/// Starts the object's sound source when `running` and it is silent, stops it when not.
void keepRunningSound(host::Object& machine, bool running);
