#pragma once
#include <string>
#include <vector>

#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"

namespace host {
class Image;
class Object;
class Text;
struct Sprite;
}  // namespace host

/// The gallery of saved scenes: a panel of places, each with the picture of its scene, its
/// name (when it was saved) and three buttons: save here, open, delete. Saving over a filled
/// place and deleting one take a second tap on the same button within a few seconds; the note
/// under the places says so, and what happened.
class GalleryPanel : public host::BehaviourOf<GalleryPanel> {
 public:
  enum Action { none = 0, save = 1, open = 2, remove = 3 };

  host::Ref<host::Object> panel;  ///< everything of the gallery, hidden while it is closed
  std::vector<host::Ref<host::Image>> pictures;
  std::vector<host::Ref<host::Text>> names;
  host::Ref<host::Text> note;
  const host::Sprite* emptyPicture = nullptr;
  /// A tap that waits for its second: the place, the action and the seconds left.
  int pendingPlace = -1;
  int pendingAction = none;
  float pendingLeft = 0;

  static GalleryPanel* find(host::World& world);

  void onGalleryClick();  ///< opens, or closes when open
  void onCloseClick();
  bool isOpen() const;
  /// A tap on one of a place's buttons.
  void tap(size_t place, Action action);

  void fields(host::Fields& f) override;
  void update() override;

 private:
  void show();
  void tell(const std::string& words);
  void runAction(size_t place, Action action);
};

/// One place of the gallery: its buttons call the panel with the place.
class GalleryPlaceButtons : public host::BehaviourOf<GalleryPlaceButtons> {
 public:
  int place = 0;
  host::Ref<GalleryPanel> gallery;

  void onSaveHereClick();
  void onOpenClick();
  void onDeleteClick();
  void fields(host::Fields& f) override;
};
