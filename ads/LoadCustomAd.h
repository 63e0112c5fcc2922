#pragma once
#include <string>

#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"
#include "host/core/Routine.h"

namespace host {
class Image;
class Object;
}  // namespace host

/// The five-slot house ad: at start it fetches the feed, picks a slot by the feed's weights,
/// fetches that slot's picture and shows it framed; a tap then opens the slot's target link.
class LoadCustomAd : public host::BehaviourOf<LoadCustomAd> {
 public:
  host::Ref<host::Image> imageToDisplay;
  std::string urlPic1, imgPic1, urlPic2, imgPic2, urlPic3, imgPic3, urlPic4, imgPic4, urlPic5,
      imgPic5;
  int img1Num = 0, img2Num = 0, img3Num = 0, img4Num = 0, img5Num = 0;
  bool loadedImg = false;
  host::Ref<host::Object> text;
  host::Ref<host::Object> okvir;
  std::string pressUrl;
  std::string textFromWWW;
  /// The feed address; the iOS one replaces it at start on iOS.
  std::string url2;
  std::string iosFeed;

  /// Bound to the tap on the picture: opens the shown slot's target link.
  void onPictureUrlClick();
  /// The slot (0 to 4) that a draw from 0 to 99 picks by the weights, after the rule that this
  /// game never promotes itself; -1 when no running total of the weights exceeds the draw.
  int pickSlot(int draw);

  void fields(host::Fields& f) override;
  void start() override;

 private:
  host::Routine feedRoutine();
  std::string* targetLink(int slot);
  std::string* pictureLink(int slot);
};
