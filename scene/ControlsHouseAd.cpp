#include "ads/LoadCustomAd.h"
#include "host/core/Assets.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "scene/Controls.h"
#include "scene/UiBuild.h"

namespace scene {

namespace {
// The promotional picture hangs from the top edge between the inventory (with the bin beside its
// tall pages) and the toolbar: up there it covers the sky, never the ground where things rest.
// Measured from the canvas's top-left corner, y down.
constexpr float kLeft = 490, kTop = 14, kPictureWidth = 192, kPictureHeight = 96;
constexpr float kCaption = 24, kFramePad = 6;

scene::Place fromTopLeft(float left, float top, float width, float height) {
  return {{0, 1}, {left, -top}, {width, height}, {0, 1}};
}
}  // namespace

void buildHouseAd(host::World& world, ControlRefs& refs, const host::Settings& settings) {
  host::Object* frame =
      makeControl(world, "houseAdFrame", refs.canvas,
                  fromTopLeft(kLeft - kFramePad, kTop - kFramePad, kPictureWidth + 2 * kFramePad,
                              kPictureHeight + kCaption + 2 * kFramePad),
                  world.assets().sprite("panel"));
  // The frame is a picture only: a press on its edge goes on to whatever lies beneath.
  if (auto* picture = frame->get<host::Image>()) picture->raycastTarget = false;
  host::Object* caption = makeControl(world, "houseAdCaption", refs.canvas,
                                      fromTopLeft(kLeft, kTop, kPictureWidth, kCaption));
  auto* label = caption->add<host::Text>();
  label->text = "More games";
  label->fontSize = 18;
  label->enabled = false;

  host::Object* picture =
      makeControl(world, "houseAd", refs.canvas,
                  fromTopLeft(kLeft, kTop + kCaption, kPictureWidth, kPictureHeight));
  auto* image = picture->add<host::Image>();
  image->enabled = false;
  auto* loader = picture->add<LoadCustomAd>();
  loader->imageToDisplay = host::Ref<host::Image>(image);
  loader->text = host::Ref<host::Object>(caption);
  loader->okvir = host::Ref<host::Object>(frame);
  loader->url2 = settings.get("customAdFeedAndroid");
  loader->iosFeed = settings.get("customAdFeedIos");
  bindClick(picture, loader, "onPictureUrlClick");
  frame->setActive(false);
}

}  // namespace scene
