/*
 * Shows one line of text in a box on the canvas and hides it when its time runs out, counted in
 * unscaled time so that a pause does not hold it.
 */
#include "controls/Toast.h"

#include "host/core/World.h"
#include "host/ui/Text.h"

STICKBOX_BEHAVIOUR(Toast);

Toast* Toast::find(host::World& world) {
  host::Object* canvas = world.find("Canvas");
  return canvas ? canvas->get<Toast>() : nullptr;
}

void Toast::fields(host::Fields& f) {
  f("box", box);
  f("words", words);
  f("seconds", seconds);
  f("left", left);
}

void Toast::say(const std::string& text) {
  if (host::Text* t = words.get()) t->text = text;
  left = text.empty() ? 0 : seconds;
  // Empty text hides the box at once.
  if (host::Object* b = box.get()) b->setActive(left > 0);
}

void Toast::update() {
  if (left <= 0) return;
  left -= world().time().unscaledDeltaTime;
  if (left <= 0)
    if (host::Object* b = box.get()) b->setActive(false);
}
