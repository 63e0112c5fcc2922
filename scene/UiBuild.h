#pragma once
#include <string>

#include "host/core/Vec.h"
#include "host/core/World.h"
#include "host/ui/Text.h"

namespace host {
class Behaviour;
class Button;
struct Sprite;
}  // namespace host

namespace scene {

/// Where a control sits in its parent: anchor point, offset of its pivot, size, pivot.
/// Reference pixels, y up.
struct Place {
  host::Vec2 anchor{0.5f, 0.5f};
  host::Vec2 pos;
  host::Vec2 size{96, 96};
  host::Vec2 pivot{0.5f, 0.5f};
};

/// A control with a rectangle and, when a picture is given, an image.
host::Object* makeControl(host::World& world, const std::string& name, host::Object* parent,
                          const Place& place, const host::Sprite* picture = nullptr);
/// A control with a text label, vertically centred in it.
host::Object* makeLabel(host::World& world, const std::string& name, host::Object* parent,
                        const Place& place, const std::string& words, float fontSize,
                        host::Color colour, int align = host::Text::centre);
/// A control stretched over its whole parent.
host::Object* makeFullControl(host::World& world, const std::string& name, host::Object* parent);
/// Makes a click on the control run `handler` on `target` (which may come later).
host::Button* bindClick(host::Object* control, host::Behaviour* target, const std::string& handler);
/// A picture child that fits inside the control, keeping the picture's proportions.
host::Object* addIcon(host::World& world, host::Object* control, const host::Sprite* picture,
                      float fill = 0.8f);

}  // namespace scene
