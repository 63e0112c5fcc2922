// The C bridge the phone ads call, as the Android and iOS projects provide it, answered here by
// a recorder: the bridge code compiles and links on every build that runs the tests.
#include "tests/support/PhoneAdsBridge.h"

namespace game_test {

// A function-local static is built on first use, so a bridge call made during another file's
// static initialisation still finds a list. Tests and record() share this one list through the
// reference.
std::vector<std::string>& phoneBridgeCalls() {
  static std::vector<std::string> calls;
  return calls;
}
// Both networks' readiness questions read this flag. Showing an ad leaves it set, so a test that
// wants the ad used up clears it itself.
bool phoneBridgeReady = false;

namespace {
// Interstitials and banners draw from the same counter: an interstitial made first gets 1 and a
// banner made next gets 2.
int lastHandle = 0;
}  // namespace

// The state is global and outlives a test, so without a reset the next test would see old calls
// and higher handles.
void resetPhoneBridge() {
  phoneBridgeCalls().clear();
  phoneBridgeReady = false;
  lastHandle = 0;
}

}  // namespace game_test

namespace {

void record(std::string call) { game_test::phoneBridgeCalls().push_back(std::move(call)); }
int newHandle() { return ++game_test::lastHandle; }

}  // namespace

extern "C" {

int stickbox_primary_interstitial_create(const char* unitId) {
  // The unit ID must not be null, since it is appended as a C string.
  record(std::string("primary interstitial ") + unitId);
  return newHandle();
}
void stickbox_primary_interstitial_load(int handle) {
  record("primary load " + std::to_string(handle));
}
// Not recorded, so polling adds no lines; the handle is ignored.
int stickbox_primary_interstitial_is_loaded(int) { return game_test::phoneBridgeReady; }
void stickbox_primary_interstitial_show(int handle) {
  record("primary show " + std::to_string(handle));
}
int stickbox_primary_banner_create(const char* unitId, int width, int height, int atBottom) {
  record(std::string("primary banner ") + unitId + " " + std::to_string(width) + "x" +
         std::to_string(height) + (atBottom ? " bottom" : " top"));
  return newHandle();
}
void stickbox_primary_banner_load(int handle) { record("banner load " + std::to_string(handle)); }
void stickbox_primary_banner_set_visible(int handle, int visible) {
  record("banner " + std::to_string(handle) + (visible ? " shown" : " hidden"));
}

// Only the fact of the call is recorded, not the key.
void stickbox_second_set_sdk_key(const char*) { record("second key"); }
void stickbox_second_set_user_id(const char* userId) {
  record(std::string("second user ") + userId);
}
void stickbox_second_initialize(void (*done)(void*), void* context) {
  record("second initialize");
  // Runs before this function returns, so the caller's context must be usable already, and calls
  // made by the callback are recorded after "second initialize".
  done(context);
}
void stickbox_second_load_interstitial(const char* unitId) {
  record(std::string("second load ") + unitId);
}
int stickbox_second_interstitial_ready(const char*) { return game_test::phoneBridgeReady; }
void stickbox_second_show_interstitial(const char* unitId) {
  record(std::string("second show ") + unitId);
}
}
