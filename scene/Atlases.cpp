/*
 * Chooses an atlas for each loaded picture from the start of its name. A table of prefixes is
 * tried in order, and a name that matches none goes to "items".
 */
#include "scene/Atlases.h"

#include <string_view>

namespace scene {

namespace {

bool startsWith(std::string_view name, std::string_view prefix) {
  return name.substr(0, prefix.size()) == prefix;
}

const char* atlasOf(std::string_view name) {
  struct Kind {
    const char* prefix;
    const char* atlas;
  };
  // The first matching row wins, so a longer prefix must stand before a shorter one that it begins
  // with. A null atlas leaves the picture's atlas untouched, which keeps "bg" pictures out of the
  // "items" fallback.
  static const Kind kinds[] = {
      {"bg", nullptr},        {"stick", "crowd"},   {"zombie", "crowd"},
      {"healthbar", "crowd"}, {"helmet", "crowd"},  {"explosion", "effects"},
      {"spark", "effects"},   {"blood", "effects"}, {"muzzleFlash", "effects"},
      {"light", "effects"},   {"dim", "effects"},   {"bullet", "effects"},
      {"icon_", "ui"},        {"slot", "ui"},       {"panel", "ui"},
      {"button", "ui"},       {"line_white", "ui"}, {"bin", "ui"},
  };
  for (const Kind& k : kinds)
    if (startsWith(name, k.prefix)) return k.atlas;
  return "items";
}

}  // namespace

void sortPicturesIntoAtlases(host::Assets& assets) {
  // A sprite with an empty path is skipped and keeps the atlas it has.
  for (auto& [name, sprite] : assets.sprites())
    if (!sprite->path.empty())
      if (const char* atlas = atlasOf(name)) sprite->atlas = atlas;
}

}  // namespace scene
