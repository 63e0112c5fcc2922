#include "controls/TimeControls.h"
#include "controls/Toast.h"
#include "controls/ToolbarLayout.h"
#include "host/core/Assets.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "scene/Controls.h"
#include "scene/UiBuild.h"

namespace scene {

namespace {
// Two rows under the right end of the toolbar, in the toolbar's own measures: the sky is the
// one band of the screen where nothing comes to rest, whatever the window's shape, so the time
// and history buttons cover no one the player wants to grab. Row 0 is the toolbar's.
constexpr float kButton = kToolButton, kStep = kToolStep, kMargin = kToolMargin;

host::Vec2 cell(int fromRight, int row) {
  return {-kMargin - kButton / 2 - fromRight * kStep, -kMargin - kButton / 2 - row * kStep};
}
}  // namespace

void buildTimeControls(host::World& world, ControlRefs& refs) {
  const host::Assets& art = world.assets();
  host::Object* group = makeFullControl(world, "timeControls", refs.canvas);
  auto* controls = group->add<TimeControls>();
  struct Button {
    const char* name;
    const char* icon;
    const char* handler;
    int fromRight, row;
  };
  const Button buttons[] = {{"timeFast", "icon_time_fast", "onFastClick", 0, 1},
                            {"timeSlow", "icon_time_slow", "onSlowClick", 1, 1},
                            {"timePause", "icon_time_pause", "onPauseClick", 2, 1},
                            {"timeStep", "icon_time_step", "onStepClick", 3, 1},
                            {"redo", "icon_redo", "onRedoClick", 0, 2},
                            {"undo", "icon_undo", "onUndoClick", 1, 2},
                            {"loadScene", "icon_load", "onLoadClick", 2, 2},
                            {"saveScene", "icon_save", "onSaveClick", 3, 2},
                            {"shareScene", "icon_share", "onShareClick", 0, 3},
                            {"galleryOpen", "icon_gallery", "onGalleryClick", 1, 3}};
  for (const Button& b : buttons) {
    host::Object* frame =
        makeControl(world, b.name, group, {{1, 1}, cell(b.fromRight, b.row), {kButton, kButton}},
                    art.sprite("button"));
    host::Object* icon = addIcon(world, frame, art.sprite(b.icon));
    bindClick(frame, controls, b.handler);
    if (ToolbarLayout* layout = refs.toolbarLayout) {
      layout->group.emplace_back(frame);
      layout->groupColumn.push_back(b.fromRight);
      layout->groupRow.push_back(b.row);
    }
    auto face = host::Ref<host::Image>(icon ? icon->get<host::Image>() : nullptr);
    if (std::string(b.name) == "timePause") controls->pauseFace = face;
    if (std::string(b.name) == "timeSlow") controls->slowFace = face;
    if (std::string(b.name) == "timeFast") controls->fastFace = face;
    if (std::string(b.name) == "timeStep") controls->stepButton = host::Ref<host::Object>(frame);
    if (std::string(b.name) == "undo") controls->undoFace = face;
    if (std::string(b.name) == "redo") controls->redoFace = face;
  }
  // The speed and what undo, a save or a share just did, in words under the buttons.
  host::Object* label = makeControl(
      world, "timeSpeed", group, {{1, 1}, {-kMargin - 200, -kMargin - 4 * kStep - 14}, {400, 36}});
  auto* text = label->add<host::Text>();
  text->align = host::Text::right;
  text->fontSize = 24;
  text->color = {0.11f, 0.11f, 0.12f, 1};
  controls->speedLabel = host::Ref<host::Text>(text);
  if (refs.toolbarLayout) refs.toolbarLayout->words = host::Ref<host::Object>(label);
  controls->pauseSprite = art.sprite("icon_time_pause");
  controls->playSprite = art.sprite("icon_time_play");
  controls->fastSprite = art.sprite("icon_time_fast");
  controls->fasterSprite = art.sprite("icon_time_faster");
  if (host::Object* step = controls->stepButton.get()) step->setActive(false);
}

void buildToast(host::World& world, ControlRefs& refs) {
  // Top middle, under the house ad's row: in the sky, where the eye goes from the toolbar.
  host::Object* box = makeControl(world, "toast", refs.canvas, {{0.5f, 1}, {0, -186}, {480, 40}},
                                  world.assets().sprite("panel"));
  if (auto* backing = box->get<host::Image>()) backing->raycastTarget = false;
  auto* text = makeFullControl(world, "words", box)->add<host::Text>();
  text->fontSize = 22;
  text->color = {1, 1, 1, 1};
  box->setActive(false);
  auto* toast = refs.canvas->add<Toast>();
  toast->box = host::Ref<host::Object>(box);
  toast->words = host::Ref<host::Text>(text);
}

}  // namespace scene
