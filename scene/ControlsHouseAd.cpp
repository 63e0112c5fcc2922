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
  // Picture, caption and frame move together: on a phone the inventory's wide pages want this
  // room, and the ad goes under the toolbar.
  const float width = kPictureWidth + 2 * kFramePad;
  const float height = kPictureHeight + kCaption + 2 * kFramePad;
  host::Object* place =
      makeControl(world, "houseAdPlace", refs.canvas,
                  fromTopLeft(kLeft - kFramePad, kTop - kFramePad, width, height));
  refs.houseAd = place;
  host::Object* frame = makeControl(world, "houseAdFrame", place, fromTopLeft(0, 0, width, height),
                                    world.assets().sprite("panel"));
  // The frame is a picture only: a press on its edge goes on to whatever lies beneath.
  if (auto* picture = frame->get<host::Image>()) picture->raycastTarget = false;
  host::Object* caption = makeControl(world, "houseAdCaption", place,
                                      fromTopLeft(kFramePad, kFramePad, kPictureWidth, kCaption));
  auto* label = caption->add<host::Text>();
  label->text = "More games";
  label->fontSize = 18;
  label->enabled = false;

  host::Object* picture =
      makeControl(world, "houseAd", place,
                  fromTopLeft(kFramePad, kFramePad + kCaption, kPictureWidth, kPictureHeight));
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
