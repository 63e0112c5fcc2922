/*
 * Assembles UI objects from a rectangle plus an optional image, text or button. Labels and icons
 * go through the same control builder, while the stretched control sets up its own rectangle.
 * Clicks are bound afterwards, to a control that already exists.
 */
#include "scene/UiBuild.h"

#include <algorithm>

#include "host/core/Assets.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "host/ui/UiRect.h"

namespace scene {

host::Object* makeControl(host::World& world, const std::string& name, host::Object* parent,
                          const Place& place, const host::Sprite* picture) {
  host::Object* o = world.create(name, parent);
  auto* rect = o->add<host::UiRect>();
  rect->anchorMin = rect->anchorMax = place.anchor;
  rect->anchoredPosition = place.pos;
  rect->size = place.size;
  rect->pivot = place.pivot;
  if (picture) o->add<host::Image>()->sprite = picture;
  return o;
}

host::Object* makeLabel(host::World& world, const std::string& name, host::Object* parent,
                        const Place& place, const std::string& words, float fontSize,
                        host::Color colour, int align) {
  host::Object* o = makeControl(world, name, parent, place);
  auto* text = o->add<host::Text>();
  text->text = words;
  text->fontSize = fontSize;
  text->color = colour;
  text->align = align;
  return o;
}

host::Object* makeFullControl(host::World& world, const std::string& name, host::Object* parent) {
  host::Object* o = world.create(name, parent);
  auto* rect = o->add<host::UiRect>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  // With the anchors on opposite corners, zero size adds nothing to the parent's own extent.
  rect->size = {0, 0};
  return o;
}

host::Button* bindClick(host::Object* control, host::Behaviour* target,
                        const std::string& handler) {
  auto* button = control->add<host::Button>();
  button->target = host::Ref<host::Behaviour>(target);
  button->handler = handler;
  return button;
}

host::Object* addIcon(host::World& world, host::Object* control, const host::Sprite* picture,
                      float fill) {
  if (!picture) return nullptr;
  // Uses the size as set, so a control from makeFullControl, whose size is zero, gets an icon of
  // zero size.
  host::Vec2 box = control->get<host::UiRect>()->size * fill;
  // The smaller ratio wins, so both sides fit: a 96 by 96 control at fill 0.8 leaves 76.8 each
  // way, and a 2 by 1 picture scales by 38.4 to 76.8 by 38.4. The 0.01 floor prevents division by
  // zero.
  float k =
      std::min(box.x / std::max(picture->size.x, 0.01f), box.y / std::max(picture->size.y, 0.01f));
  // The click goes up to the frame's button.
  return makeControl(world, "icon", control, {{0.5f, 0.5f}, {}, picture->size * k}, picture);
}

}  // namespace scene
