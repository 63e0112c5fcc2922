/*
 * Shows the scene history's gallery as rows of pictures and names, and runs the save, open and
 * delete taps on them. The place buttons only pass their place and action to tap(), which either
 * arms a question and waits or goes on to runAction(). The armed question lives in the three
 * pending fields: update() lets it run out, and opening or closing the panel drops it. Pictures
 * are kept as sprites in the world's assets and found again by name.
 */
#include "controls/GalleryPanel.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/core/Assets.h"
#include "host/core/SceneHistory.h"
#include "host/core/World.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"

namespace {
constexpr float kSecondTapSeconds = 4;
constexpr size_t kMostPictureBytes = 1u << 20;

// A file that cannot be opened gives no bytes, and one of more than 1 MiB is treated the same, so
// the caller has one case to test: empty.
std::vector<unsigned char> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  if (bytes.size() > kMostPictureBytes) bytes.clear();
  return bytes;
}
}  // namespace

GalleryPanel* GalleryPanel::find(host::World& world) {
  host::Object* o = world.find("galleryControls");
  return o ? o->get<GalleryPanel>() : nullptr;
}

bool GalleryPanel::isOpen() const {
  host::Object* p = panel.get();
  return p && p->activeSelf();
}

void GalleryPanel::onGalleryClick() {
  if (isOpen()) {
    onCloseClick();
    return;
  }
  if (host::Object* p = panel.get()) p->setActive(true);
  // A question left from before must not be answered by the first tap after opening.
  pendingPlace = -1;
  tell("");
  show();
}

void GalleryPanel::onCloseClick() {
  if (host::Object* p = panel.get()) p->setActive(false);
  pendingPlace = -1;
}

// Each place shows its picture, read from its file under a name of its own, so that a picture
// in use is never replaced under an image that shows it.
void GalleryPanel::show() {
  host::SceneHistory* h = world().history();
  std::vector<host::GalleryPlace> places = h ? h->gallery() : std::vector<host::GalleryPlace>{};
  // Stops at the shorter of the two lists; places the history does not have are shown as empty.
  for (size_t i = 0; i < pictures.size() && i < names.size(); ++i) {
    host::GalleryPlace place = i < places.size() ? places[i] : host::GalleryPlace{};
    if (host::Text* name = names[i].get()) name->text = place.filled ? place.name : "empty";
    host::Image* picture = pictures[i].get();
    if (!picture) continue;
    // Set first, so that each early way out below leaves the empty picture and not the one shown
    // before.
    picture->sprite = emptyPicture;
    if (place.picture.empty()) continue;
    // Named after the file and the time it was written: opening the gallery again shows the
    // pictures already made, and only a place saved anew adds one.
    std::error_code failed;
    // The error_code form reports a missing file through `failed` instead of throwing.
    auto written = std::filesystem::last_write_time(place.picture, failed);
    if (failed) continue;
    std::string name = "gallery picture " + place.picture + "@" +
                       std::to_string(static_cast<long long>(written.time_since_epoch().count()));
    if (const host::Sprite* known = world().assets().sprite(name)) {
      picture->sprite = known;
      continue;
    }
    host::Sprite s;
    s.name = name;
    s.encoded = fileBytes(place.picture);
    if (!s.encoded.empty()) picture->sprite = world().assets().addSprite(std::move(s));
  }
}

void GalleryPanel::tell(const std::string& words) {
  if (host::Text* t = note.get()) t->text = words;
}

// Only saving over or deleting a filled place asks first; opening, or saving to an empty place,
// runs at once. The second tap must match both place and action: save on place 2, then delete on
// place 2, asks afresh about deleting, with a full 4 seconds.
void GalleryPanel::tap(size_t place, Action action) {
  host::SceneHistory* h = world().history();
  if (!h) return;
  std::vector<host::GalleryPlace> places = h->gallery();
  bool filled = place < places.size() && places[place].filled;
  bool asks = filled && (action == save || action == remove);
  bool second = pendingPlace == static_cast<int>(place) && pendingAction == action;
  if (asks && !second) {
    pendingPlace = static_cast<int>(place);
    pendingAction = action;
    pendingLeft = kSecondTapSeconds;
    tell(action == save ? "tap again to save over " + places[place].name
                        : "tap again to delete " + places[place].name);
    return;
  }
  // Cleared before the action runs, so update() does not later wipe the words that tell its
  // result.
  pendingPlace = -1;
  runAction(place, action);
}

// Relies on tap() having checked that there is a history. A scene that opened closes the panel;
// any other outcome, a failed opening included, puts its words in the note and draws the places
// again, since a save or delete may have changed them.
void GalleryPanel::runAction(size_t place, Action action) {
  host::SceneHistory* h = world().history();
  std::string words;
  if (action == save) h->saveToGallery(place, words);
  if (action == remove) h->deleteFromGallery(place, words);
  if (action == open && h->loadFromGallery(place, words)) {
    onCloseClick();
    return;
  }
  tell(words);
  show();
}

// Runs on unscaled time, so the question also expires while the game is paused. With nothing
// pending it leaves the note alone, and the last result stays readable.
void GalleryPanel::update() {
  if (pendingPlace < 0) return;
  pendingLeft -= world().time().unscaledDeltaTime;
  if (pendingLeft > 0) return;
  pendingPlace = -1;
  tell("");
}

void GalleryPanel::fields(host::Fields& f) {
  f("panel", panel);
  f("pictures", pictures);
  f("names", names);
  f("note", note);
  f("emptyPicture", emptyPicture);
  // -1 means no tap is waiting, so the range has to start below the first place.
  f("pendingPlace", pendingPlace, host::Range::between(-1, 64));
  f("pendingAction", pendingAction, host::Range::between(0, 3));
  f("pendingLeft", pendingLeft);
}

void GalleryPlaceButtons::onSaveHereClick() {
  if (GalleryPanel* g = gallery.get()) g->tap(static_cast<size_t>(place), GalleryPanel::save);
}
void GalleryPlaceButtons::onOpenClick() {
  if (GalleryPanel* g = gallery.get()) g->tap(static_cast<size_t>(place), GalleryPanel::open);
}
void GalleryPlaceButtons::onDeleteClick() {
  if (GalleryPanel* g = gallery.get()) g->tap(static_cast<size_t>(place), GalleryPanel::remove);
}

void GalleryPlaceButtons::fields(host::Fields& f) {
  // Starts at 0 because the click handlers cast the place to size_t, where a negative number would
  // become a huge index.
  f("place", place, host::Range::between(0, 64));
  f("gallery", gallery);
}

STICKBOX_BEHAVIOUR(GalleryPanel);
STICKBOX_HANDLER(GalleryPanel, onGalleryClick);
STICKBOX_HANDLER(GalleryPanel, onCloseClick);
STICKBOX_BEHAVIOUR(GalleryPlaceButtons);
STICKBOX_HANDLER(GalleryPlaceButtons, onSaveHereClick);
STICKBOX_HANDLER(GalleryPlaceButtons, onOpenClick);
STICKBOX_HANDLER(GalleryPlaceButtons, onDeleteClick);
