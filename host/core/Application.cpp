/*
 * Converts platforms to names and back, and passes links on to the system. Each public open call
 * first checks the link against its own list of schemes; only an accepted link reaches handOver(),
 * which records it and then calls linkOpener if one is set.
 */
#include "host/core/Application.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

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
  // Comparing with platformName() keeps one spelling for both directions. The match is exact, so
  // "Android" is refused, and out stays untouched on failure.
  for (Platform p : {Platform::android, Platform::ios, Platform::editor, Platform::desktop})
    if (text == platformName(p)) {
      out = p;
      return true;
    }
  return false;
}

namespace {
bool hasScheme(const std::string& url, std::initializer_list<const char*> schemes) {
  std::string lower = url.substr(0, 10);
  // The unsigned char parameter matters: std::tolower is undefined for negative char values.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  bool known = std::any_of(schemes.begin(), schemes.end(),
                           [&](const char* s) { return lower.rfind(s, 0) == 0; });
  // No control characters or spaces: the link goes to the system's handler as one argument.
  return known && std::none_of(url.begin(), url.end(),
                               [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}
}  // namespace

bool Application::isWebLink(const std::string& url) {
  return hasScheme(url, {"http://", "https://"});
}

bool Application::isStoreLink(const std::string& url) {
  return hasScheme(url, {"http://", "https://", "market://", "itms-apps://"});
}

bool Application::openURL(const std::string& url) { return isWebLink(url) && handOver(url); }

bool Application::openStoreLink(const std::string& url) {
  return isStoreLink(url) && handOver(url);
}

bool Application::handOver(const std::string& url) {
  // Recorded even when no opener is set, so true means the link was accepted, not that something
  // opened it.
  openedLinks.push_back(url);
  if (linkOpener) linkOpener(url);
  return true;
}

}  // namespace host
