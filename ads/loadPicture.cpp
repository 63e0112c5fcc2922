/*
 * Takes two link pairs from the feed and shows one picture, with no draw and no weights.
 * feedRoutine downloads and reads the document, picks the picture by slotOneIsOwnGame and starts
 * fetchAndShow, whose callback sets loadedImg and so lets taps through.
 */
#include "ads/loadPicture.h"

#include "ads/HouseAdFeed.h"
#include "ads/HouseAdPicture.h"
#include "host/core/World.h"
#include "host/net/Web.h"
#include "host/ui/Image.h"

void loadPicture::fields(host::Fields& f) {
  f("imageToDisplay", imageToDisplay);
  f("urlPic1", urlPic1);
  f("imgPic1", imgPic1);
  f("urlPic2", urlPic2);
  f("imgPic2", imgPic2);
  f("loadedImg", loadedImg);
  f("text", text);
  f("okvir", okvir);
  f("textFromWWW", textFromWWW);
  f("url2", url2);
  f("iosFeed", iosFeed);
}

void loadPicture::start() {
  url2 = HouseAdPicture::feedAddress(world(), url2, iosFeed);
  if (url2.empty()) return;  // a build with no feed (the browser's) asks for none
  startRoutine(feedRoutine());
}

// Asked once for the picture and again at the tap, so urlPic1 and the game's own link must not
// change in between, or picture and link would come from different slots.
bool loadPicture::slotOneIsOwnGame() { return HouseAdPicture::isOwnGame(world(), urlPic1); }

host::Routine loadPicture::feedRoutine() {
  std::shared_ptr<host::WebRequest> feed = HouseAdPicture::requestFeed(world(), url2, false);
  co_await host::until(*feed);
  if (!feed->error().empty()) co_return;
  textFromWWW = feed->text();
  // These match the first four entries of kRows; the weights are not read.
  const HouseAdFeed::Target rows[] = {{&urlPic1}, {&imgPic1}, {&urlPic2}, {&imgPic2}};
  if (!HouseAdFeed::read(textFromWWW, rows)) co_return;
  std::string picture = slotOneIsOwnGame() ? imgPic2 : imgPic1;
  HouseAdPicture::Frame frame{imageToDisplay, text, okvir};
  startRoutine(HouseAdPicture::fetchAndShow(*this, picture, frame, [this] { loadedImg = true; }));
}

void loadPicture::onPictureUrlClick() {
  if (!loadedImg) return;
  world().app().openURL(slotOneIsOwnGame() ? urlPic2 : urlPic1);
}

STICKBOX_BEHAVIOUR(loadPicture);
STICKBOX_HANDLER(loadPicture, onPictureUrlClick);
