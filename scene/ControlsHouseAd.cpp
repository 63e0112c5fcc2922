#include "ads/LoadCustomAd.h"
#include "host/core/Assets.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "scene/Controls.h"
#include "scene/UiBuild.h"

namespace scene {

namespace {
// The promotional picture sits at the bottom edge, left of the middle where the banner strip
// goes, and right of the bin's column on the left; the time controls have the right corner.
constexpr float kLeft = 130, kBottom = 16, kPictureWidth = 240, kPictureHeight = 120;
constexpr float kCaption = 28, kFramePad = 6;
}  // namespace

void buildHouseAd(host::World& world, ControlRefs& refs, const host::Settings& settings) {
  host::Object* frame =
      makeControl(world, "houseAdFrame", refs.canvas,
                  {{0, 0},
                   {kLeft - kFramePad, kBottom - kFramePad},
                   {kPictureWidth + 2 * kFramePad, kPictureHeight + kCaption + 2 * kFramePad},
                   {0, 0}},
                  world.assets().sprite("panel"));
  host::Object* caption =
      makeControl(world, "houseAdCaption", refs.canvas,
                  {{0, 0}, {kLeft, kBottom + kPictureHeight}, {kPictureWidth, kCaption}, {0, 0}});
  auto* label = caption->add<host::Text>();
  label->text = "More games";
  label->fontSize = 20;
  label->enabled = false;

  host::Object* picture =
      makeControl(world, "houseAd", refs.canvas,
                  {{0, 0}, {kLeft, kBottom}, {kPictureWidth, kPictureHeight}, {0, 0}});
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
