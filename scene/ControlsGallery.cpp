/*
 * Builds the gallery's control tree and wires it to one GalleryPanel. Twelve places are made in
 * index order, each adding its picture and name to the panel's lists, so that a list index is also
 * a place number. A PanelFit on the same panel then gets the controls as a flat list, with a set
 * of candidate arrangements whose entries follow exactly that order. The panel is hidden once
 * everything is in place.
 */
#include <algorithm>

#include "controls/GalleryPanel.h"
#include "controls/PanelFit.h"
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

// These names are used twice: to create the buttons and to find them again as children when the
// fit is set up.
const char* const kButtons[] = {"saveHere", "open", "delete"};

void buildPlace(host::World& world, GalleryPanel& gallery, host::Object* panel, int i) {
  const host::Assets& art = world.assets();
  // Column and row come from the index and are centred on the middle of the grid. Place 5 is
  // column 1, row 1, so x = (1 - 1.5) * 290 = -145 and y = 0 + 20; the 20 lifts the grid away from
  // the note at the bottom.
  float x = (static_cast<float>(i % kColumns) - (kColumns - 1) / 2.0f) * kStepX;
  float y = ((kRows - 1) / 2.0f - static_cast<float>(i / kColumns)) * kStepY + 20;
  std::string id = "gallery:" + std::to_string(i + 1);
  // Each place on a card of its own, so that its three buttons read as its own.
  host::Object* cell = makeControl(world, id, panel, {{0.5f, 0.5f}, {x, y}, {kStepX - 10, kStepY}},
                                   art.sprite("panel"));
  auto* buttons = cell->add<GalleryPlaceButtons>();
  // The behaviour's place counts from 0, while the control's name counts from 1: place 0 is
  // "gallery:1".
  buttons->place = i;
  buttons->gallery = host::Ref<GalleryPanel>(&gallery);
  host::Object* picture =
      makeControl(world, "picture", cell, {{0.5f, 1}, {0, -kPictureH / 2}, {kPictureW, kPictureH}},
                  art.sprite("button"));
  // Appended without an index, so places must be built in ascending order for these lists to match
  // `place`.
  gallery.pictures.emplace_back(picture->get<host::Image>());
  gallery.names.emplace_back(
      addText(world, "name", cell, {{0.5f, 1}, {0, -kPictureH - 14}, {kPictureW, 26}}, 20));
  struct Small {
    const char* name;
    const char* icon;
    const char* handler;
  };
  const Small smalls[] = {{kButtons[0], "icon_save", "onSaveHereClick"},
                          {kButtons[1], "icon_load", "onOpenClick"},
                          {kButtons[2], "icon_delete_all", "onDeleteClick"}};
  for (int k = 0; k < 3; ++k) {
    // The three centres fall at -60, 0 and 60. Vertically the buttons end at -126 - 30 - 44 =
    // -200, exactly the card's lower edge.
    float bx = (k - 1) * (kSmallButton + 16);
    host::Object* b = makeControl(
        world, smalls[k].name, cell,
        {{0.5f, 1}, {bx, -kPictureH - 30 - kSmallButton / 2}, {kSmallButton, kSmallButton}},
        art.sprite("button"));
    addIcon(world, b, art.sprite(smalls[k].icon));
    bindClick(b, buttons, smalls[k].handler);
  }
}
// On a phone the buttons, grown to a finger's width, take most of the room: the places stand
// closer, their pictures smaller, four, three or two to a row, the note under them. Side by
// side, two places stand well further apart than a place's buttons.
constexpr float kButtonGap = 6, kCellGap = 5, kCellGapAcross = 16, kNameDepth = 16, kNameFont = 13, kNoteDepth = 26;

// Adds one candidate arrangement: the box size, then a position, size and font for each control.
// The order must match the parts listed in fitForFingers, six per place and the note last; a font
// of 0 goes with the controls that hold no text.
void addPhoneWay(PanelFit& fit, int columns, float pictureHeight) {
  // Rounds up so that a partly filled row still counts: 4 columns give 3 rows, 3 give 4, and 2
  // give 6.
  int rows = (kColumns * kRows + columns - 1) / columns;
  float pictureWidth = pictureHeight * kPictureW / kPictureH;
  // The wider of the button row and the picture sets the step. The buttons need 3 * 44 + 2 * 6 =
  // 144, so a picture 126 high (224 wide) gives 240, while one 76 high (about 135 wide) gives 160.
  float stepX = std::max(3 * kSmallButton + 2 * kButtonGap, pictureWidth) + kCellGapAcross;
  float stepY = pictureHeight + 1 + kNameDepth + 1 + kSmallButton + kCellGap;
  PanelFit::Arrangement way;
  way.size = {columns * stepX, rows * stepY + kNoteDepth};
  auto add = [&](host::Vec2 at, host::Vec2 size, float font) {
    way.at.push_back(at);
    way.sizes.push_back(size);
    way.fonts.push_back(font);
  };
  for (int i = 0; i < kColumns * kRows; ++i) {
    float x = (static_cast<float>(i % columns) - (columns - 1) / 2.0f) * stepX;
    // Raised by half the note's depth, which leaves the whole of that depth free below the last
    // row.
    float y = ((rows - 1) / 2.0f - static_cast<float>(i / columns)) * stepY + kNoteDepth / 2;
    // The card takes half of the gap across, so neighbouring cards stand 8 apart while their
    // buttons stay at least 16 apart.
    add({x, y}, {stepX - kCellGapAcross / 2, stepY - kCellGap}, 0);
    add({0, -pictureHeight / 2}, {pictureWidth, pictureHeight}, 0);
    add({0, -pictureHeight - 1 - kNameDepth / 2}, {stepX - kCellGapAcross, kNameDepth}, kNameFont);
    for (int k = 0; k < 3; ++k)
      add({(k - 1) * (kSmallButton + kButtonGap),
           -pictureHeight - kNameDepth - 2 - kSmallButton / 2},
          {kSmallButton, kSmallButton}, 0);
  }
  add({0, kNoteDepth / 2}, {way.size.x, kNoteDepth - 2}, 18);
  fit.arrangements.push_back(std::move(way));
}

// Looks the places and the note up by name, so it must run after they are built.
void fitForFingers(host::World& world, host::Object* panel, host::Object* places,
                   host::Object* close) {
  auto* fit = panel->add<PanelFit>();
  fit->box = host::Ref<host::Object>(places);
  fit->corner = host::Ref<host::Object>(close);
  for (int i = 0; i < kColumns * kRows; ++i) {
    host::Object* cell = world.find("gallery:" + std::to_string(i + 1));
    fit->parts.emplace_back(cell);
    // A place that isn't found still adds its null entries, since dropping them would shift every
    // later part onto another control's position.
    for (const char* part : {"picture", "name", kButtons[0], kButtons[1], kButtons[2]})
      fit->parts.emplace_back(cell ? cell->findChild(part) : nullptr);
  }
  fit->parts.emplace_back(world.find("galleryNote"));
  // Yields 33 candidates, grouped by columns from four down to two, with pictures from largest to
  // smallest within each group.
  for (int columns : {4, 3, 2})
    for (float picture : {126, 108, 90, 76, 64, 54, 46, 40, 34, 28, 24})
      addPhoneWay(*fit, columns, picture);
}
}  // namespace

void buildGallery(host::World& world, ControlRefs& refs) {
  host::Object* group = makeFullControl(world, "galleryControls", refs.canvas);
  auto* gallery = group->add<GalleryPanel>();
  host::Object* panel = makeFullControl(world, "galleryPanel", group);
  panel->add<host::Image>()->sprite = world.assets().sprite("panel");
  gallery->panel = host::Ref<host::Object>(panel);
  // The same sprite that each place's picture is built with.
  gallery->emptyPicture = world.assets().sprite("button");
  // The places and the note, in a box that grows for a finger on a phone.
  host::Object* places = makeFullControl(world, "galleryPlaces", panel);
  for (int i = 0; i < kColumns * kRows; ++i) buildPlace(world, *gallery, places, i);
  gallery->note = host::Ref<host::Text>(
      addText(world, "galleryNote", places, {{0.5f, 0}, {0, 40}, {900, 36}}, 26));
  // A child of the panel and not of the box of places, because the fit takes it separately as its
  // corner control.
  host::Object* close = makeControl(world, "galleryClose", panel, {{1, 1}, {-50, -50}, {72, 72}},
                                    world.assets().sprite("icon_close"));
  bindClick(close, gallery, "onCloseClick");
  fitForFingers(world, panel, places, close);
  panel->setActive(false);
}

}  // namespace scene
