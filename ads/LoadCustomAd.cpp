/*
 * Runs one pass from feed to picture: start settles the address, then feedRoutine downloads the
 * document, fills the links and weights, draws a slot through pickSlot and hands its picture link
 * to fetchAndShow. The callback given to fetchAndShow sets pressUrl and loadedImg once the picture
 * has decoded, and onPictureUrlClick does nothing while loadedImg is false.
 */
#include "ads/LoadCustomAd.h"

#include <vector>

#include "ads/HouseAdFeed.h"
#include "ads/HouseAdPicture.h"
#include "host/core/World.h"
#include "host/net/Web.h"
#include "host/ui/Image.h"

void LoadCustomAd::fields(host::Fields& f) {
  f("imageToDisplay", imageToDisplay);
  f("urlPic1", urlPic1);
  f("imgPic1", imgPic1);
  f("urlPic2", urlPic2);
  f("imgPic2", imgPic2);
  f("urlPic3", urlPic3);
  f("imgPic3", imgPic3);
  f("urlPic4", urlPic4);
  f("imgPic4", imgPic4);
  f("urlPic5", urlPic5);
  f("imgPic5", imgPic5);
  f("img1Num", img1Num);
  f("img2Num", img2Num);
  f("img3Num", img3Num);
  f("img4Num", img4Num);
  f("img5Num", img5Num);
  f("loadedImg", loadedImg);
  f("text", text);
  f("okvir", okvir);
  f("pressUrl", pressUrl);
  f("textFromWWW", textFromWWW);
  f("url2", url2);
  f("iosFeed", iosFeed);
}

void LoadCustomAd::start() {
  url2 = HouseAdPicture::feedAddress(world(), url2, iosFeed);
  if (url2.empty()) return;  // a build with no feed (the browser's) asks for none
  startRoutine(feedRoutine());
}

std::string* LoadCustomAd::targetLink(int slot) {
  std::string* links[] = {&urlPic1, &urlPic2, &urlPic3, &urlPic4, &urlPic5};
  return slot >= 0 && slot < 5 ? links[slot] : nullptr;
}

std::string* LoadCustomAd::pictureLink(int slot) {
  std::string* links[] = {&imgPic1, &imgPic2, &imgPic3, &imgPic4, &imgPic5};
  return slot >= 0 && slot < 5 ? links[slot] : nullptr;
}

// Adds up the weights until the running total exceeds the draw. With weights 20, 30, 10, 25, 15
// and a draw of 55 the totals run 20, 50, 60, so slot 2 is chosen. A total equal to the draw is
// not enough: if the weights sum to 60, draws of 60 and above give no ad.
int LoadCustomAd::pickSlot(int draw) {
  const int weights[] = {img1Num, img2Num, img3Num, img4Num, img5Num};
  // Summed wide: five weights near the 32-bit limit must not wrap round.
  int64_t total = 0;
  int chosen = -1;
  for (int slot = 0; slot < 5 && chosen < 0; ++slot) {
    total += weights[slot];
    if (total > draw) chosen = slot;
  }
  if (chosen < 0) return -1;
  // The substitute is not tested again: slot 1 may then promote this very game.
  if (HouseAdPicture::isOwnGame(world(), *targetLink(chosen))) chosen = chosen == 0 ? 1 : 0;
  return chosen;
}

host::Routine LoadCustomAd::feedRoutine() {
  std::shared_ptr<host::WebRequest> feed = HouseAdPicture::requestFeed(world(), url2, true);
  co_await host::until(*feed);
  if (!feed->error().empty()) co_return;
  textFromWWW = feed->text();
  std::vector<HouseAdFeed::Target> rows;
  // The targets must follow the order of kRows: target link and picture link slot by slot, then
  // the five weights.
  for (int slot = 0; slot < 5; ++slot)
    rows.push_back({targetLink(slot)}), rows.push_back({pictureLink(slot)});
  for (int* weight : {&img1Num, &img2Num, &img3Num, &img4Num, &img5Num})
    rows.push_back({nullptr, weight});
  if (!HouseAdFeed::read(textFromWWW, rows)) co_return;
  int slot = pickSlot(world().random().range(0, 100));
  if (slot < 0) co_return;
  // Copied into the callback, so pressUrl keeps its old value if the picture never arrives.
  std::string target = *targetLink(slot);
  HouseAdPicture::Frame frame{imageToDisplay, text, okvir};
  startRoutine(HouseAdPicture::fetchAndShow(*this, *pictureLink(slot), frame, [this, target] {
    pressUrl = target;
    loadedImg = true;
  }));
}

void LoadCustomAd::onPictureUrlClick() {
  if (!loadedImg) return;
  world().app().openURL(pressUrl);
}

STICKBOX_BEHAVIOUR(LoadCustomAd);
STICKBOX_HANDLER(LoadCustomAd, onPictureUrlClick);
