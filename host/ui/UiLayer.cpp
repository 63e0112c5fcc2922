#include "host/ui/UiLayer.h"

#include <algorithm>

#include "host/core/Behaviour.h"
#include "host/core/World.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/Input.h"
#include "host/ui/UiRect.h"

namespace host {

namespace {

// A rectangle in canvas reference pixels (origin bottom-left, y up), with the scale that the
// rectangles above it have piled up.
struct Frame {
  Vec2 min, size, scale{1, 1};
};

Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

Frame place(const UiRect& r, const Frame& parent) {
  Vec2 anchorLo = parent.min + mul(r.anchorMin, parent.size);
  Vec2 anchorHi = parent.min + mul(r.anchorMax, parent.size);
  Vec2 localSize = (anchorHi - anchorLo) + mul(r.size, parent.scale);
  Vec2 anchorPoint = anchorLo + mul(anchorHi - anchorLo, r.pivot);
  Vec2 pivotPoint = anchorPoint + mul(r.anchoredPosition, parent.scale);
  Frame f;
  f.size = mul(localSize, r.scale);
  f.min = pivotPoint - mul(r.pivot, f.size);
  f.scale = mul(parent.scale, r.scale);
  return f;
}

Frame placeIn(const Object& o, const Frame& parent) {
  const UiRect* r = o.get<UiRect>();
  return r ? place(*r, parent) : parent;
}

ScreenRect toScreen(const Frame& f, float k, int screenHeight) {
  return {f.min.x * k, screenHeight - (f.min.y + f.size.y) * k, f.size.x * k, f.size.y * k};
}

// A canvas inside another canvas is laid out as a plain control of the outer one.
bool isRootCanvas(const Object& o) {
  return o.get<Canvas>() && !(o.parent() && o.parent()->getInParents<Canvas>());
}

Object* rootCanvasOf(Object* o) {
  Object* found = nullptr;
  for (; o; o = o->parent())
    if (o->get<Canvas>()) found = o;
  return found;
}

// A control whose picture is switched off lets the pointer through, even with a button on it:
// a hidden house ad must not take touches from the world. So does a picture that only shows.
bool catchesPointer(const Object& o) {
  const Image* img = o.get<Image>();
  return img ? img->enabled && img->raycastTarget : o.get<Button>() != nullptr;
}

// The root canvases that are shown, in draw order.
std::vector<Object*> shownCanvases(const std::vector<Ref<Canvas>>& canvases) {
  std::vector<Object*> out;
  for (auto& c : canvases) {
    Object* o = c ? &c->object() : nullptr;
    if (o && !o->isDestroyed() && isRootCanvas(*o) && o->activeInHierarchy()) out.push_back(o);
  }
  std::stable_sort(out.begin(), out.end(), [](Object* a, Object* b) {
    return a->get<Canvas>()->sortingOrder < b->get<Canvas>()->sortingOrder;
  });
  return out;
}

Frame canvasFrame(const World& world, float k) {
  return {{0, 0}, {world.screenWidth / k, world.screenHeight / k}, {1, 1}};
}

// A template: the pointer's hit test walks every control more than once a frame.
template <class Fn>
void walk(Object& o, const Frame& parent, float k, int screenHeight, Fn& fn) {
  Frame f = placeIn(o, parent);
  fn(o, toScreen(f, k, screenHeight), k);
  for (auto& ref : o.children())
    if (Object* c = ref.get(); c && c->activeSelf()) walk(*c, f, k, screenHeight, fn);
}

template <class Fn>
void eachControl(const World& world, const std::vector<Ref<Canvas>>& canvases, Fn& fn) {
  for (Object* canvasObject : shownCanvases(canvases)) {
    float k = canvasObject->get<Canvas>()->scaleFactor(world);
    Frame root = canvasFrame(world, k);
    for (auto& ref : canvasObject->children())
      if (Object* c = ref.get(); c && c->activeSelf()) walk(*c, root, k, world.screenHeight, fn);
  }
}

bool listed(const std::vector<Ref<Object>>& list, const Object* o) {
  return std::any_of(list.begin(), list.end(), [o](const Ref<Object>& r) { return r.get() == o; });
}

}  // namespace

void UiLayer::forEachControl(
    const std::function<void(Object&, const ScreenRect&, float)>& fn) const {
  eachControl(world_, canvases_, fn);
}

std::optional<ScreenRect> UiLayer::controlRect(Object* control) const {
  if (!control || control->isDestroyed() || !control->activeInHierarchy()) return std::nullopt;
  Object* canvasObject = rootCanvasOf(control);
  if (!canvasObject || canvasObject == control) return std::nullopt;
  std::vector<Object*> chain;  // from the control up to, not including, its canvas
  for (Object* o = control; o != canvasObject; o = o->parent()) chain.push_back(o);
  float k = canvasObject->get<Canvas>()->scaleFactor(world_);
  Frame f = canvasFrame(world_, k);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) f = placeIn(**it, f);
  return toScreen(f, k, world_.screenHeight);
}

std::optional<Vec2> UiLayer::controlCenter(Object* control) const {
  auto r = controlRect(control);
  if (!r) return std::nullopt;
  return r->center();
}

Object* UiLayer::controlAt(Vec2 screen) const {
  Object* top = nullptr;
  auto hit = [&](Object& o, const ScreenRect& r, float) {
    if (r.contains(screen) && catchesPointer(o)) top = &o;
  };
  eachControl(world_, canvases_, hit);
  return top;
}

void UiLayer::addCanvas(Canvas* canvas) {
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return c == nullptr; });
  canvases_.emplace_back(canvas);
}

bool UiLayer::updatePointer() {
  const Input& in = world_.input();
  Object* hit = controlAt(in.mousePosition());
  overControl_ = hit != nullptr;
  // A finger that is off the glass hovers over nothing; a mouse always points somewhere.
  bool pointing = in.mousePresent || in.getMouseButton(0) || in.getMouseButtonUp(0);
  updateHover(pointing ? hit : nullptr);
  updateClick(hit);
  return overControl_;
}

void UiLayer::updateHover(Object* hit) {
  std::vector<Ref<Object>> now;
  for (Object* o = hit; o && !isRootCanvas(*o); o = o->parent()) now.emplace_back(o);
  std::vector<Ref<Object>> old = std::move(hovered_);
  hovered_ = now;
  for (auto& r : old)
    if (Object* o = r.get(); o && !listed(now, o)) {
      if (auto* b = o->get<Button>()) b->over = false;
      world_.forEachBehaviour(o, [](Behaviour& b) {
        if (b.isActiveAndEnabled()) b.onPointerExit();
      });
    }
  // Outermost first, the way the pointer crosses the edges.
  for (auto it = now.rbegin(); it != now.rend(); ++it)
    if (Object* o = it->get(); o && !listed(old, o)) {
      if (auto* b = o->get<Button>()) b->over = true;
      world_.forEachBehaviour(o, [](Behaviour& b) {
        if (b.isActiveAndEnabled()) b.onPointerEnter();
      });
    }
}

void UiLayer::updateClick(Object* hit) {
  const Input& in = world_.input();
  Button* under = nullptr;
  for (Object* o = hit; o && !isRootCanvas(*o) && !under; o = o->parent()) under = o->get<Button>();
  if (in.getMouseButtonDown(0))
    pressed_ = Ref<Button>(under && under->interactable ? under : nullptr);
  if (in.getMouseButtonUp(0)) {
    Button* pressed = pressed_.get();
    pressed_ = Ref<Button>();
    if (pressed && pressed == under) pressed->click();
  }
}

}  // namespace host
