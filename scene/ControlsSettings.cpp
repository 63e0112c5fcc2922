/*
 * Builds the follow and settings buttons in the third row under the toolbar, and the settings
 * panel that the second one opens. The follow button drives the main camera's CameraFollow, while
 * the panel's buttons all call one SettingsPanel component on the canvas. The panel is laid out
 * once at fixed positions, then given two more arrangements for small screens, matched to its
 * controls by name. The camera, the canvas and the toolbar's layout should be in place beforehand,
 * since the buttons bind to the first and join the last.
 */
#include "controls/PanelFit.h"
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

// Places words relative to the parent's centre and returns the text component rather than the
// object, so a caller can keep it and change the words later.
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

// Where each control stands on a phone, in reference pixels: rows closer together where the
// screen is short (held sideways), and narrower with the sound's switch on a row of its own where
// it is narrow (upright). Their labels span the buttons.
struct Spot {
  // The name must match the one buildSettingsPanel gives the control, because fitForFingers finds
  // it by that name.
  const char* name;
  host::Vec2 shortAt, shortSize, narrowAt, narrowSize;
};
// The short panel's rows are 62 apart, which leaves 6 between buttons 56 high; its last row ends
// at -145 - 28 = -173, inside the half height of 183. The narrow panel's rows are 64 apart,
// leaving 8, and end at -208 of 220.
constexpr host::Vec2 kShortPanel{540, 366}, kNarrowPanel{360, 440};
constexpr host::Vec2 kKey{56, 56}, kWideButton{420, 56}, kNarrowButton{332, 56};
// In the narrow arrangement the sound row lines up with the buttons 332 wide below it: its label
// starts at -111 - 55 = -166 and the plus button ends at 138 + 28 = 166.
const Spot kSpots[] = {{"title", {0, 155}, {440, 40}, {0, 192}, {332, 40}},
                       {"soundLabel", {-200, 103}, {110, 56}, {-111, 140}, {110, 56}},
                       {"settingsVolumeDown", {-115, 103}, kKey, {-20, 140}, kKey},
                       {"settingsVolume", {-40, 103}, {86, 56}, {59, 140}, {86, 56}},
                       {"settingsVolumeUp", {35, 103}, kKey, {138, 140}, kKey},
                       {"settingsMute", {170, 103}, {160, 56}, {0, 76}, kNarrowButton},
                       {"settingsBlood", {0, 41}, kWideButton, {0, 12}, kNarrowButton},
                       {"settingsVibration", {0, -21}, kWideButton, {0, -52}, kNarrowButton},
                       {"settingsLanguage", {0, -83}, kWideButton, {0, -116}, kNarrowButton},
                       {"settingsDone", {0, -145}, {180, 56}, {0, -180}, {180, 56}}};

// Records both phone arrangements in a PanelFit. The parts, positions and sizes are parallel
// lists, so entry i of each describes the same object, and each object must be added to all of
// them at once.
void fitForFingers(host::Object* panel) {
  auto* fit = panel->add<PanelFit>();
  PanelFit::Arrangement sideways{kShortPanel, {}, {}, {}}, upright{kNarrowPanel, {}, {}, {}};
  auto add = [&](host::Object* o, const Spot& s, bool label) {
    fit->parts.emplace_back(o);
    // A label's position is relative to its button, so zero centres it there, and it takes the
    // button's own size. Without its own entry it would keep the size it was built with.
    sideways.at.push_back(label ? host::Vec2{} : s.shortAt);
    sideways.sizes.push_back(s.shortSize);
    upright.at.push_back(label ? host::Vec2{} : s.narrowAt);
    upright.sizes.push_back(s.narrowSize);
  };
  for (const Spot& s : kSpots) {
    host::Object* o = panel->findChild(s.name);
    // A name that is not found still adds an entry, with an empty reference, so the lists stay in
    // step.
    add(o, s, false);
    if (host::Object* label = o ? o->findChild("label") : nullptr) add(label, s, true);
  }
  // The arrangements are copied in, so this has to follow the loop that fills them.
  fit->arrangements = {sideways, upright};
}

// The panel in the middle of the screen, hidden until the settings button opens it.
void buildSettingsPanel(host::World& world, ControlRefs& refs, host::Object* opener) {
  // This size and the positions below are the panel's ordinary arrangement; the table above holds
  // only the two for phones.
  host::Object* panel = makeControl(world, "settingsPanel", refs.canvas,
                                    {{0.5f, 0.5f}, {}, {540, 420}}, world.assets().sprite("panel"));
  // The component goes on the canvas, not on the panel, so its object stays active while the panel
  // is hidden and the opener's click has a target there.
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
  // The blood, vibration and language buttons are made with empty words, so this call waits until
  // all five text references are set.
  settings->showValues();
  // Needs every control to exist already, as it looks each one up under the panel.
  fitForFingers(panel);
  panel->setActive(false);
}
}  // namespace

void buildPlayerTools(host::World& world, ControlRefs& refs) {
  const host::Assets& art = world.assets();
  // Left of the share and gallery buttons, in the time controls' third row.
  auto cell = [](int fromRight) {
    // Offsets run from the screen's top right corner to the button's centre, so both are negative.
    // For cell(2) that is a margin, half a button and two steps to the left, and a margin, half a
    // button and three steps down.
    return host::Vec2{-kToolMargin - kToolButton / 2 - fromRight * kToolStep,
                      -kToolMargin - kToolButton / 2 - 3 * kToolStep};
  };
  host::Object* followButton =
      makeControl(world, "follow", refs.canvas, {{1, 1}, cell(2), {kToolButton, kToolButton}},
                  art.sprite("button"));
  host::Object* followIcon = addIcon(world, followButton, art.sprite("icon_follow"));
  host::Camera* cam = world.mainCamera();
  // Without a main camera, or without a CameraFollow on it, the button is still shown but has no
  // click bound.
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
      // The three group lists are parallel and shared with the time controls. The column and row
      // must agree with the cell used above, 2 or 3 in row 3, or the layout would hold a different
      // place from the one the button was built at.
      layout->group.emplace_back(button);
      layout->groupColumn.push_back(column);
      layout->groupRow.push_back(3);
    }
  buildSettingsPanel(world, refs, settingsButton);
}

}  // namespace scene
