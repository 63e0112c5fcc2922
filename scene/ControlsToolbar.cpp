/*
 * Builds the toolbar along the top edge, the action buttons at the right edge, and the two prompts
 * that ask to rate the game or carry on with a scene. The toolbar comes first: it creates the
 * ToolbarLayout that later builders add their buttons to, and it lists most of its own buttons
 * with their handlers instead of binding them. wireCameraButtons binds those at the end, once the
 * inventory and the other buttons they refer to are recorded in ControlRefs. The action buttons
 * also look up effect and bullet templates by name, so these must be built before them.
 */
#include <cmath>

#include "controls/ContinuePrompt.h"
#include "controls/InventoryLayout.h"
#include "controls/PanelFit.h"
#include "controls/ToolbarLayout.h"
#include "controls/buttonGlobalGO.h"
#include "controls/buttonUI.h"
#include "controls/cameraButton.h"
#include "director/CameraGestures.h"
#include "director/display.h"
#include "host/audio/AudioSource.h"
#include "host/core/Assets.h"
#include "host/render/Camera.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "scene/Controls.h"
#include "scene/ExplosiveTemplates.h"
#include "scene/UiBuild.h"
#include "scene/WeaponTemplates.h"

namespace scene {

namespace {
host::Ref<host::Object> ref(host::Object* o) { return host::Ref<host::Object>(o); }

// Gives null when there is no main camera or it has no CameraGestures, so the camera has to be set
// up before the toolbar for the whole-arena button to get its target.
CameraGestures* cameraGestures(host::World& world) {
  host::Camera* cam = world.mainCamera();
  return cam ? cam->object().get<CameraGestures>() : nullptr;
}
}  // namespace

void buildToolbar(host::World& world, display& d, ControlRefs& refs) {
  struct Tool {
    const char* name;
    const char* icon;
    const char* handler;
  };
  // Right to left along the top edge.
  const Tool tools[] = {{"zoomI", "icon_zoom_in", "onZoomInClick"},
                        {"zoomO", "icon_zoom_out", "onZoomOutClick"},
                        {"wholeArena", "icon_zoom_all", "onWholeArenaClick"},
                        {"move", "icon_move_off", "onMoveClick"},
                        {"rope", "icon_rope_tie", "onRopeClick"},
                        {"deleteAll", "icon_delete_all", "onDeleteAllClick"},
                        {"background", "icon_bg1", "OnClickBg"},
                        {"things", "icon_things", "OnClickThingsButton"}};
  auto* layout = refs.canvas->add<ToolbarLayout>();
  // Shared at once, since the action buttons, time controls and player tools each test this
  // pointer and join the layout only if it is set.
  refs.toolbarLayout = layout;
  // The centre of the rightmost button, measured from the screen's right edge and so negative.
  float x = -kToolMargin - kToolButton / 2;
  // The first buttons are made before the move and rope buttons exist, yet their cameraButton
  // components need both. That is why the loop only records each handler for wireCameraButtons to
  // bind later.
  for (const Tool& t : tools) {
    host::Object* button =
        makeControl(world, t.name, refs.canvas,
                    {{1, 1}, {x, -kToolMargin - kToolButton / 2}, {kToolButton, kToolButton}},
                    world.assets().sprite(t.icon));
    // The whole-arena view is the camera's own; every other tool is a cameraButton.
    if (std::string(t.name) == "wholeArena")
      bindClick(button, cameraGestures(world), t.handler);
    else
      refs.cameraButtons.push_back({button, t.handler});
    x -= kToolStep;
    // The layout receives the tools in table order, from right to left.
    layout->tools.emplace_back(button);
    if (std::string(t.name) == "move") refs.moveButton = button;
    if (std::string(t.name) == "rope") refs.ropeButton = button;
    if (std::string(t.name) == "zoomI") d.zoomI = ref(button);
    if (std::string(t.name) == "zoomO") d.zoomO = ref(button);
  }
  // After the loop x is one step past the last button. Adding the step back gives that button's
  // centre, taking off half a button gives its left edge, and the sign turns this into a distance
  // from the right edge. With eight tools it comes to kToolMargin + kToolButton + 7 * kToolStep.
  refs.toolbarReach = -(x + kToolStep - kToolButton / 2);
}

void buildActionButtons(host::World& world, display& d, ControlRefs& refs) {
  // Each button has its own behaviour, with the sound and the effects of what it sets off.
  struct Action {
    // Points to the member of display that will hold the finished button, so one loop can fill a
    // different field for each row.
    host::Ref<host::Object> display::*field;
    const char* name;
    const char* icon;
    const char* handler;
    const char* clip;       // played by the handler, or on the gun button's own source
    const char* explosion;  // effect template
    bool bullets;           // fires `metak`
    bool bleeds;            // makes `display.krvObject` splashes for the stickmen it kills
  };
  // A null clip or explosion means the button has none. The tank row, for instance, gets a clip, a
  // muzzle blast and bullets but no blood, while the magnet row gets none of these.
  const Action actions[] = {{&display::detonateButton, "detonateButton", "icon_detonate",
                             "onClickDetonate1", "blast", kBombExplosionTemplate, false, true},
                            {&display::detonate2Button, "detonate2Button", "icon_detonate2",
                             "onClickDetonate2", "bigBlast", kExplosionTemplate, false, true},
                            {&display::autoButton, "autoButton", "icon_car", "onClickAuto", nullptr,
                             nullptr, false, false},
                            {&display::magnetButton, "magnetButton", "icon_switch_off",
                             "onClickMagnet", nullptr, nullptr, false, false},
                            {&display::lampButton, "lampButton", "icon_switch_off", "onClickLamp",
                             nullptr, nullptr, false, false},
                            {&display::tenkButton, "tenkButton", "icon_tank", "onClickTank",
                             "tankShot", kMuzzleBlastTemplate, true, false},
                            {&display::minobacacButton, "minobacacButton", "icon_mortar",
                             "onClickMinobacac", nullptr, nullptr, false, false},
                            {&display::gunButton, "gunButton", "icon_gun", "OnClickGun", "shot1",
                             kMuzzleFlashTemplate, true, false}};
  // They all share one spot at the right edge: only the last grabbed item's button shows.
  for (const Action& a : actions) {
    host::Object* button =
        makeControl(world, a.name, refs.canvas, {{1, 0.5f}, {-60, -40}, {88, 88}},
                    world.assets().sprite(a.icon));
    auto* go = button->add<buttonGlobalGO>();
    // Every button gets a source, even one without a clip, so aSource is set for all of them.
    auto* sound = button->add<host::AudioSource>();
    sound->clip = a.clip ? world.assets().clip(a.clip) : nullptr;
    go->aSource = host::Ref<host::AudioSource>(sound);
    go->audioClip = sound->clip;
    // Templates are found by name at this moment, so they must already be in the world; one built
    // later would not be picked up.
    if (a.explosion) go->explosion = ref(world.find(a.explosion));
    if (a.bullets) go->metak = ref(world.find(kBulletTemplate));
    // Copies the reference as it stands now, so d.krvObject has to be set before this builder
    // runs.
    if (a.bleeds) go->blood = d.krvObject;
    bindClick(button, go, a.handler);
    button->setActive(false);
    // Stored through the member pointer. For the first row this sets d.detonateButton.
    d.*a.field = ref(button);
    if (refs.toolbarLayout) refs.toolbarLayout->actions.emplace_back(button);
  }
}

namespace {
// Adds centred words to a parent. The position is that of the label's middle, relative to the
// parent's middle.
host::Object* label(host::World& world, host::Object* parent, const char* name, const char* words,
                    host::Vec2 at, host::Vec2 size, float fontSize, host::Color colour) {
  host::Object* o = makeControl(world, name, parent, {{0.5f, 0.5f}, at, size});
  auto* text = o->add<host::Text>();
  text->text = words;
  text->fontSize = fontSize;
  text->color = colour;
  return o;
}

// A wide light button with a word on it, and a picture before the word when one is given.
host::Object* wordButton(host::World& world, host::Object* parent, const char* name,
                         const char* words, host::Vec2 at, const host::Sprite* icon) {
  constexpr host::Vec2 kSize{176, 68};
  host::Object* b =
      makeControl(world, name, parent, {{0.5f, 0.5f}, at, kSize}, world.assets().sprite("button"));
  // The picture is centred 34 from the left edge and is 44 wide, so it covers 12 to 56. The words
  // then move 22 to the right to make room.
  float textX = 0;
  if (icon) {
    makeControl(world, "icon", b, {{0, 0.5f}, {34, 2}, {44, 44}}, icon);
    textX = 22;
  }
  // Twice the shift comes off the width, so the right edge stays 8 inside the button either way.
  // Without a picture the words are 160 wide; with one they are 176 - 44 - 16 = 116 wide, from 52
  // to 168.
  label(world, b, "label", words, {textX, 2}, {kSize.x - 2 * std::abs(textX) - 16, kSize.y}, 28,
        {0.11f, 0.11f, 0.12f, 1});
  return b;
}
}  // namespace

// Builds the prompt hidden and leaves it in d.rateObject for display to reach. Each of its two
// buttons carries a buttonUI of its own.
void buildRatePrompt(host::World& world, display& d, ControlRefs& refs) {
  host::Object* prompt =
      makeControl(world, "rateObject", refs.canvas, {{0.5f, 0.5f}, {0, 0}, {460, 250}},
                  world.assets().sprite("panel"));
  const host::Color white{1, 1, 1, 1};
  label(world, prompt, "question", "Enjoying Stickbox?", {0, 78}, {420, 48}, 36, white);
  label(world, prompt, "ask", "Give it a few stars in the store", {0, 34}, {420, 36}, 24,
        {0.85f, 0.87f, 0.9f, 1});
  host::Object* okay = wordButton(world, prompt, "rateOkay", "Rate", {-100, -58},
                                  world.assets().sprite("icon_star"));
  // buildControls finds this button by the name "rateNo" to give it to the back key, so a new name
  // must be changed there too.
  host::Object* no = wordButton(world, prompt, "rateNo", "Not now", {100, -58}, nullptr);
  bindClick(okay, okay->add<buttonUI>(), "onClickOkay");
  bindClick(no, no->add<buttonUI>(), "onClickNo");
  // No arrangements are given here, unlike for the settings panel.
  prompt->add<PanelFit>();
  prompt->setActive(false);
  d.rateObject = ref(prompt);
}

void buildContinuePrompt(host::World& world, ControlRefs& refs) {
  // The question waits for its answer: a shade over the whole screen takes every press until
  // then, so nothing (the settings panel, say) opens under it.
  host::Object* prompt = makeFullControl(world, "continuePrompt", refs.canvas);
  prompt->add<host::Image>()->color = {0, 0, 0, 0.3f};
  host::Object* panel =
      makeControl(world, "continuePanel", prompt, {{0.5f, 0.5f}, {0, 70}, {460, 230}},
                  world.assets().sprite("panel"));
  label(world, panel, "question", "Carry on where you left off?", {0, 62}, {444, 48}, 30,
        {1, 1, 1, 1});
  host::Object* back = wordButton(world, panel, "continueScene", "Continue", {-100, -48}, nullptr);
  // The back key's continueClose is found by the name "newScene", so the name has to stay the same
  // in both places.
  host::Object* fresh = wordButton(world, panel, "newScene", "New", {100, -48}, nullptr);
  // One component on the shade serves both buttons, so either answer reaches the same object.
  auto* answer = prompt->add<ContinuePrompt>();
  bindClick(back, answer, "onContinueClick");
  bindClick(fresh, answer, "onNewClick");
  // Fitted on the inner panel alone, because the shade has to go on covering the whole screen.
  panel->add<PanelFit>();
  // Hides the shade along with the panel; left active, it would go on taking presses with no
  // question showing.
  prompt->setActive(false);
}

// Gives each recorded button its own cameraButton, all with the same references, and binds its
// handler. It must follow the toolbar and the inventory, because the pointers in refs are copied
// as they are now and would stay empty if filled in later.
void wireCameraButtons(host::World& world, const ControlRefs& refs) {
  const host::Assets& art = world.assets();
  for (auto& [control, handler] : refs.cameraButtons) {
    auto* b = control->add<cameraButton>();
    // This is the move button's picture, whichever button the component sits on, so the handler
    // can reach it through its own component.
    b->imageMove =
        host::Ref<host::Image>(refs.moveButton ? refs.moveButton->get<host::Image>() : nullptr);
    // Off comes first, matching the picture the toolbar gives the move button at the start.
    b->moveSprites = {art.sprite("icon_move_off"), art.sprite("icon_move_on")};
    b->inventoryBG = ref(refs.inventoryBG);
    b->bin = ref(refs.bin);
    b->lineInventory = ref(refs.lineInventory);
    // Reads three pages by index, so refs.pages must hold at least three entries.
    b->invL1 = ref(refs.pages[0]);
    b->invL2 = ref(refs.pages[1]);
    b->invL3 = ref(refs.pages[2]);
    // Likewise the rope button's picture for every component, not the picture of the button it
    // sits on.
    b->img =
        host::Ref<host::Image>(refs.ropeButton ? refs.ropeButton->get<host::Image>() : nullptr);
    b->cGreen = {0.45f, 1, 0.45f, 1};
    b->cRed = {1, 0.45f, 0.45f, 1};
    // Tie comes first, as the rope button starts with that picture.
    b->ropeSprites = {art.sprite("icon_rope_tie"), art.sprite("icon_rope_cut")};
    b->binBesideTallPages = refs.binBesideTallPages;
    b->layout = host::Ref<InventoryLayout>(refs.inventoryLayout);
    bindClick(control, b, handler);
  }
}

}  // namespace scene
