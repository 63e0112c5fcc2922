#include "controls/SettingsPanel.h"
#include "controls/ToolbarLayout.h"
#include "director/CameraFollow.h"
#include "director/Texts.h"
#include "host/core/Assets.h"
#include "host/render/Camera.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "scene/Controls.h"
#include "scene/UiBuild.h"

namespace scene {

namespace {
constexpr host::Color kDark{0.11f, 0.11f, 0.12f, 1}, kWhite{1, 1, 1, 1};

host::Text* words(host::World& world, host::Object* parent, const std::string& name,
                  const std::string& text, host::Vec2 at, host::Vec2 size, float font,
                  host::Color colour) {
  return makeLabel(world, name, parent, {{0.5f, 0.5f}, at, size}, text, font, colour)
      ->get<host::Text>();
}

// A light button with words on it that runs one of the panel's handlers.
host::Text* wordButton(host::World& world, host::Object* panel, SettingsPanel* target,
                       const std::string& name, const std::string& text, host::Vec2 at,
                       host::Vec2 size, const char* handler) {
  host::Object* b =
      makeControl(world, name, panel, {{0.5f, 0.5f}, at, size}, world.assets().sprite("button"));
  bindClick(b, target, handler);
  return words(world, b, "label", text, {}, size, 24, kDark);
}

// The panel in the middle of the screen, hidden until the settings button opens it.
void buildSettingsPanel(host::World& world, ControlRefs& refs, host::Object* opener) {
  host::Object* panel = makeControl(world, "settingsPanel", refs.canvas,
                                    {{0.5f, 0.5f}, {}, {540, 420}}, world.assets().sprite("panel"));
  auto* settings = refs.canvas->add<SettingsPanel>();
  settings->panel = host::Ref<host::Object>(panel);
  bindClick(opener, settings, "onSettingsClick");
  words(world, panel, "title", texts::say("Settings"), {0, 170}, {440, 48}, 32, kWhite);
  words(world, panel, "soundLabel", texts::say("Sound"), {-200, 105}, {110, 56}, 24, kWhite);
  wordButton(world, panel, settings, "settingsVolumeDown", "-", {-115, 105}, {56, 56},
             "onVolumeDown");
  settings->volumeText = host::Ref<host::Text>(
      words(world, panel, "settingsVolume", "100%", {-40, 105}, {86, 56}, 24, kWhite));
  wordButton(world, panel, settings, "settingsVolumeUp", "+", {35, 105}, {56, 56}, "onVolumeUp");
  settings->muteText = host::Ref<host::Text>(wordButton(world, panel, settings, "settingsMute",
                                                        texts::say("Sound on"), {170, 105},
                                                        {160, 56}, "onMuteClick"));
  constexpr host::Vec2 kWide{420, 56};
  settings->bloodText = host::Ref<host::Text>(
      wordButton(world, panel, settings, "settingsBlood", "", {0, 35}, kWide, "onBloodClick"));
  settings->vibrationText = host::Ref<host::Text>(wordButton(
      world, panel, settings, "settingsVibration", "", {0, -35}, kWide, "onVibrationClick"));
  settings->languageText = host::Ref<host::Text>(wordButton(
      world, panel, settings, "settingsLanguage", "", {0, -105}, kWide, "onLanguageClick"));
  wordButton(world, panel, settings, "settingsDone", texts::say("Done"), {0, -172}, {180, 56},
             "onSettingsDone");
  settings->showValues();
  panel->setActive(false);
}
}  // namespace

void buildPlayerTools(host::World& world, ControlRefs& refs) {
  const host::Assets& art = world.assets();
  // Left of the share and gallery buttons, in the time controls' third row.
  auto cell = [](int fromRight) {
    return host::Vec2{-kToolMargin - kToolButton / 2 - fromRight * kToolStep,
                      -kToolMargin - kToolButton / 2 - 3 * kToolStep};
  };
  host::Object* followButton =
      makeControl(world, "follow", refs.canvas, {{1, 1}, cell(2), {kToolButton, kToolButton}},
                  art.sprite("button"));
  host::Object* followIcon = addIcon(world, followButton, art.sprite("icon_follow"));
  host::Camera* cam = world.mainCamera();
  if (auto* follow = cam ? cam->object().get<CameraFollow>() : nullptr) {
    bindClick(followButton, follow, "onFollowClick");
    follow->buttonImage =
        host::Ref<host::Image>(followIcon ? followIcon->get<host::Image>() : nullptr);
  }
  host::Object* settingsButton =
      makeControl(world, "settings", refs.canvas, {{1, 1}, cell(3), {kToolButton, kToolButton}},
                  art.sprite("button"));
  addIcon(world, settingsButton, art.sprite("icon_settings"));
  refs.coveredByList.push_back(followButton);
  refs.coveredByList.push_back(settingsButton);
  if (ToolbarLayout* layout = refs.toolbarLayout)
    for (auto [button, column] : {std::pair{followButton, 2}, std::pair{settingsButton, 3}}) {
      layout->group.emplace_back(button);
      layout->groupColumn.push_back(column);
      layout->groupRow.push_back(3);
    }
  buildSettingsPanel(world, refs, settingsButton);
}

}  // namespace scene
