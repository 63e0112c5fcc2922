#include "ads/LoadCustomAd.h"
#include "host/Assets.h"
#include "host/Image.h"
#include "host/Text.h"
#include "scene/Controls.h"
#include "scene/UiBuild.h"

namespace scene {

namespace {
// The promotional picture sits in the bottom-right corner, clear of the action buttons above it
// and of the banner strip in the middle of the bottom edge.
constexpr float kMargin = 16, kPictureWidth = 240, kPictureHeight = 120, kCaption = 28;
constexpr float kFramePad = 6;
}  // namespace

void buildHouseAd(host::World& world, ControlRefs& refs, const host::Settings& settings) {
  host::Object* frame =
      makeControl(world, "houseAdFrame", refs.canvas,
                  {{1, 0},
                   {-kMargin + kFramePad, kMargin - kFramePad},
                   {kPictureWidth + 2 * kFramePad, kPictureHeight + kCaption + 2 * kFramePad},
                   {1, 0}},
                  world.assets().sprite("panel"));
  host::Object* caption = makeControl(
      world, "houseAdCaption", refs.canvas,
      {{1, 0}, {-kMargin, kMargin + kPictureHeight}, {kPictureWidth, kCaption}, {1, 0}});
  auto* label = caption->add<host::Text>();
  label->text = "More games";
  label->fontSize = 20;
  label->enabled = false;

  host::Object* picture =
      makeControl(world, "houseAd", refs.canvas,
                  {{1, 0}, {-kMargin, kMargin}, {kPictureWidth, kPictureHeight}, {1, 0}});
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
