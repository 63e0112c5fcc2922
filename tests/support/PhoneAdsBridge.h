#pragma once
#include <string>
#include <vector>

namespace game_test {

/// What the phone ads asked of the stub C bridge, one line a call ("primary load 1").
std::vector<std::string>& phoneBridgeCalls();
/// What the stub bridge answers when asked whether an ad is ready.
extern bool phoneBridgeReady;
/// Forgets the calls, answers "not ready" and numbers handles from 1 again.
void resetPhoneBridge();

}  // namespace game_test
