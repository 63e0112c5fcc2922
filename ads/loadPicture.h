#pragma once
#include <string>

#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"
#include "host/core/Routine.h"

namespace host {
class Image;
class Object;
}  // namespace host

/// The two-slot house ad: at start it fetches its feed and shows slot 1's picture, or slot 2's
/// when slot 1 promotes this very game; a tap opens the link of the slot on show.
class loadPicture : public host::BehaviourOf<loadPicture> {
 public:
  host::Ref<host::Image> imageToDisplay;
  std::string urlPic1, imgPic1, urlPic2, imgPic2;
  bool loadedImg = false;
  host::Ref<host::Object> text;
  host::Ref<host::Object> okvir;
  std::string textFromWWW;
  /// The feed address; the iOS one replaces it at start on iOS.
  std::string url2;
  std::string iosFeed;

  /// Bound to the tap on the picture.
  void onPictureUrlClick();

  void fields(host::Fields& f) override;
  void start() override;

 private:
  host::Routine feedRoutine();
  bool slotOneIsOwnGame();
};
