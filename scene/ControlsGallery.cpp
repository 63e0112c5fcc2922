#include "controls/GalleryPanel.h"
#include "host/core/Assets.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "scene/Controls.h"
#include "scene/UiBuild.h"

namespace scene {

namespace {
// Four places a row, three rows, in reference pixels: a picture at the gallery's proportions,
// its name under it, and its three buttons under that.
constexpr int kColumns = 4, kRows = 3;
constexpr float kStepX = 290, kStepY = 200;
constexpr float kPictureW = 224, kPictureH = 126, kSmallButton = 44;

host::Text* addText(host::World& world, const std::string& name, host::Object* parent,
                    const Place& place, float size) {
  host::Object* o = makeControl(world, name, parent, place);
  auto* text = o->add<host::Text>();
  text->align = host::Text::centre;
  text->fontSize = size;
  text->color = {1, 1, 1, 1};
  return text;
}

void buildPlace(host::World& world, GalleryPanel& gallery, host::Object* panel, int i) {
  const host::Assets& art = world.assets();
  float x = (static_cast<float>(i % kColumns) - (kColumns - 1) / 2.0f) * kStepX;
  float y = ((kRows - 1) / 2.0f - static_cast<float>(i / kColumns)) * kStepY + 20;
  std::string id = "gallery:" + std::to_string(i + 1);
  host::Object* cell = makeControl(world, id, panel, {{0.5f, 0.5f}, {x, y}, {kStepX - 10, kStepY}});
  auto* buttons = cell->add<GalleryPlaceButtons>();
  buttons->place = i;
  buttons->gallery = host::Ref<GalleryPanel>(&gallery);
  host::Object* picture =
      makeControl(world, "picture", cell, {{0.5f, 1}, {0, -kPictureH / 2}, {kPictureW, kPictureH}},
                  art.sprite("button"));
  gallery.pictures.emplace_back(picture->get<host::Image>());
  gallery.names.emplace_back(
      addText(world, "name", cell, {{0.5f, 1}, {0, -kPictureH - 14}, {kPictureW, 26}}, 20));
  struct Small {
    const char* name;
    const char* icon;
    const char* handler;
  };
  const Small smalls[] = {{"saveHere", "icon_save", "onSaveHereClick"},
                          {"open", "icon_load", "onOpenClick"},
                          {"delete", "icon_delete_all", "onDeleteClick"}};
  for (int k = 0; k < 3; ++k) {
    float bx = (k - 1) * (kSmallButton + 16);
    host::Object* b = makeControl(
        world, smalls[k].name, cell,
        {{0.5f, 1}, {bx, -kPictureH - 30 - kSmallButton / 2}, {kSmallButton, kSmallButton}},
        art.sprite("button"));
    addIcon(world, b, art.sprite(smalls[k].icon));
    bindClick(b, buttons, smalls[k].handler);
  }
}
}  // namespace

void buildGallery(host::World& world, ControlRefs& refs) {
  host::Object* group = makeFullControl(world, "galleryControls", refs.canvas);
  auto* gallery = group->add<GalleryPanel>();
  host::Object* panel = makeFullControl(world, "galleryPanel", group);
  panel->add<host::Image>()->sprite = world.assets().sprite("panel");
  gallery->panel = host::Ref<host::Object>(panel);
  gallery->emptyPicture = world.assets().sprite("button");
  for (int i = 0; i < kColumns * kRows; ++i) buildPlace(world, *gallery, panel, i);
  gallery->note = host::Ref<host::Text>(
      addText(world, "galleryNote", panel, {{0.5f, 0}, {0, 40}, {900, 36}}, 26));
  host::Object* close = makeControl(world, "galleryClose", panel, {{1, 1}, {-50, -50}, {72, 72}},
                                    world.assets().sprite("icon_close"));
  bindClick(close, gallery, "onCloseClick");
  panel->setActive(false);
}

}  // namespace scene
