#pragma once
#include <functional>
#include <string>
#include <vector>

namespace host {

enum class Platform { android, ios, editor, desktop };

const char* platformName(Platform p);
/// Parses "android", "ios", "editor" or "desktop"; false for anything else.
bool parsePlatform(const std::string& text, Platform& out);

/// Application services: which platform we run as, the frame rate we aim at, opening links.
class Application {
 public:
  Platform platform = Platform::desktop;
  /// Frames per second the loop aims at; -1 leaves it to the display (vsync).
  int targetFrameRate = -1;

  /// Opens an http or https link with the system's handler; anything else is refused.
  /// Returns whether the link was handed over.
  bool openURL(const std::string& url);
  static bool isWebLink(const std::string& url);
  /// Opens a store link from the build's settings: a web link, or one of the stores' own
  /// schemes (market:, itms-apps:). Links from downloaded data go through openURL() instead.
  bool openStoreLink(const std::string& url);
  static bool isStoreLink(const std::string& url);

  /// Shakes the device (strength 0 to 1, for milliseconds) through `vibrator`, set by the app
  /// where the device can; `vibrations` counts the asks.
  void vibrate(float strength, int milliseconds) {
    ++vibrations;
    if (vibrator) vibrator(strength, milliseconds);
  }
  std::function<void(float, int)> vibrator;
  int vibrations = 0;

  /// Asks the loop to end the game after this frame, as leaving an app does.
  void quit() { quitRequested = true; }
  bool quitRequested = false;

  /// Who actually opens links: the system (set by the app) or a recorder in tests.
  std::function<void(const std::string&)> linkOpener;
  std::vector<std::string> openedLinks;

  /// Puts text on the system's clipboard (through `clipboardWriter`, set by the app); the last
  /// text copied stays in `copiedText`, which is all a world without a window has.
  void copyText(const std::string& text) {
    copiedText = text;
    if (clipboardWriter) clipboardWriter(text);
  }
  std::function<void(const std::string&)> clipboardWriter;
  std::string copiedText;

 private:
  bool handOver(const std::string& url);
};

}  // namespace host
