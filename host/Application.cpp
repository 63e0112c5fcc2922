/*
 * Turns platform values into lower-case names and back, and lets a link through to the opener only
 * if it is a web address.
 */
#include "host/Application.h"

#include <algorithm>
#include <cctype>

namespace host {

const char* platformName(Platform p) {
  switch (p) {
    case Platform::android:
      return "android";
    case Platform::ios:
      return "ios";
    case Platform::editor:
      return "editor";
    case Platform::desktop:
      return "desktop";
  }
  return "desktop";
}

bool parsePlatform(const std::string& text, Platform& out) {
  // Comparing with platformName keeps one spelling for both directions. A new platform must join
  // this list to be parsed; unknown text leaves out untouched.
  for (Platform p : {Platform::android, Platform::ios, Platform::editor, Platform::desktop})
    if (text == platformName(p)) {
      out = p;
      return true;
    }
  return false;
}

bool Application::isWebLink(const std::string& url) {
  std::string lower = url.substr(0, 8);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  bool scheme = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
  if (!scheme) return false;
  // No control characters or spaces: the link goes to the system's handler as one argument.
  return std::none_of(url.begin(), url.end(),
                      [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

bool Application::openURL(const std::string& url) {
  if (!isWebLink(url)) return false;
  // Recorded before the opener runs, so the link is listed even when no opener is set.
  openedLinks.push_back(url);
  if (linkOpener) linkOpener(url);
  return true;
}

}  // namespace host
