/*
 * Names objects and components by their name or kind and a count, so that a snapshot can refer to
 * them, and finds them again from that text. Naming and lookup walk the same lists in the same
 * order, so the two sides must change together, and a reordering of siblings that share a name
 * changes what a path means. Places applies this to the scene's own roots and lists the roots in
 * play separately. The last functions check and settle the world controller's state and clear the
 * old play away for restored copies.
 */
#include "app/save/ScenePlaces.h"

#include <algorithm>
#include <cstring>

#include "app/codec/InputError.h"
#include "director/display.h"
#include "host/core/World.h"
#include "host/ui/Image.h"

namespace app {

using host::Component;
using host::Object;

// isDisplayState() compares these letter for letter, so the spellings must stay exactly as the
// field names passed to it. The length is repeated in the header.
const char* const kDisplayState[17] = {"globalList",          "ropeList",         "ropeList2",
                                       "preesedInstRope1",    "preesedInstRope2", "orthSize",
                                       "globalDetonate",      "globalDetonate2",  "globalautoGo",
                                       "globalmagnetGo",      "globalLampGo",     "globaltenkFire",
                                       "globalminobacacFire", "globalGunGo",      "slowMotionGo",
                                       "slowMotionTimer",     "globalBG"};

bool isDisplayState(const char* field) {
  for (const char* name : kDisplayState)
    if (std::strcmp(name, field) == 0) return true;
  return false;
}

// k drops only on a name match, because && stops earlier otherwise. With children "leg", "arm",
// "leg" and k = 1, the first "leg" uses up the 1 and the second is returned.
Object* childNamed(const Object& parent, const std::string& name, size_t k) {
  for (const auto& ch : parent.children())
    if (Object* c = ch.get(); c && c->name() == name && k-- == 0) return c;
  return nullptr;
}

// The object must have a parent; roots are ranked in Places::scenePath() instead.
size_t sameNameBefore(const Object& o) {
  size_t k = 0;
  for (const auto& ch : o.parent()->children()) {
    const Object* c = ch.get();
    if (c == &o) break;
    if (c && c->name() == o.name()) ++k;
  }
  return k;
}

size_t sameKindBefore(const Component& c) {
  size_t k = 0;
  for (const auto& other : c.object().components()) {
    if (other.get() == &c) break;
    if (std::strcmp(other->typeName(), c.typeName()) == 0) ++k;
  }
  return k;
}

Component* componentOfKind(const Object& o, const char* kind, size_t k) {
  for (const auto& c : o.components())
    if (std::strcmp(kind, c->typeName()) == 0 && k-- == 0) return c.get();
  return nullptr;
}

void gather(Object& o, std::vector<Object*>& out) {
  out.push_back(&o);
  for (const auto& ch : o.children())
    if (Object* c = ch.get()) gather(*c, out);
}

Places::Places(host::World& world) {
  for (const auto& o : world.objects()) {
    // Children are reached through their roots. A root made from a template but not yet awake
    // falls into neither list below.
    if (o->isDestroyed() || o->parent()) continue;
    if (!o->madeFrom())
      sceneRoots_.push_back(o.get());
    else if (o->isAwake())
      play.push_back(o.get());
  }
}

std::vector<std::string> splitPath(const std::string& path) {
  std::vector<std::string> out;
  // An empty path gives no segments, while "a/" gives "a" and an empty one: `<=` lets the loop run
  // once more at the end of the text.
  for (size_t start = 0; start <= path.size() && !path.empty();) {
    size_t slash = path.find('/', start);
    out.push_back(path.substr(start, slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return out;
}

// Climbs from the object and puts each segment in front. `root` must be the object itself, which
// gives an empty path, or one of its ancestors; otherwise the climb runs past the top.
std::string pathBelow(const Object& o, const Object& root) {
  std::string path;
  for (const Object* x = &o; x != &root; x = x->parent()) {
    std::string segment = numbered(x->name(), sameNameBefore(*x));
    path = path.empty() ? segment : segment + "/" + path;
  }
  return path;
}

Object* childAt(const Object& parent, const std::string& segment) {
  auto [name, k] = splitNumbered(segment);
  return childNamed(parent, name, k);
}

std::string componentId(const Component& c) { return numbered(c.typeName(), sameKindBefore(c)); }

Component* componentById(const Object& o, const std::string& id) {
  auto [type, k] = splitNumbered(id);
  return componentOfKind(o, type.c_str(), k);
}

std::string Places::scenePath(const Object& o) const {
  const Object* root = &o;
  while (root->parent()) root = root->parent();
  // Roots have no parent to count under, so the rank is taken in sceneRoots_, the same list
  // sceneObject() searches.
  size_t k = 0;
  for (const Object* r : sceneRoots_) {
    if (r == root) break;
    if (r->name() == root->name()) ++k;
  }
  std::string rest = pathBelow(o, *root);
  return numbered(root->name(), k) + (rest.empty() ? "" : "/" + rest);
}

Object* Places::sceneObject(const std::string& path) const {
  std::vector<std::string> parts = splitPath(path);
  if (parts.empty()) return nullptr;
  auto [name, k] = splitNumbered(parts[0]);
  for (Object* r : sceneRoots_) {
    // As in childNamed(), k is counted down only on roots of the right name: "box#1" passes over
    // the first "box" and takes the second.
    if (r->name() != name || k-- != 0) continue;
    Object* o = r;
    // A segment that names no child makes `o` null, which ends the walk and is returned.
    for (size_t i = 1; i < parts.size() && o; ++i) o = childAt(*o, parts[i]);
    return o;
  }
  return nullptr;
}

void checkDisplayOn(display& d, const std::function<void(Component& scratch)>& write) {
  // The clone takes the writes to ordinary fields, but globalBG is static and shared with the one
  // in play, so it is put back by hand on both the normal and the throwing path.
  std::unique_ptr<Component> scratch = d.clone();
  int background = display::globalBG;
  try {
    write(*scratch);
  } catch (...) {
    display::globalBG = background;
    throw;
  }
  // The written index must be read before the old one is put back. With 3 backgrounds, 0 to 2
  // pass; with none, the index is not checked.
  int shown = display::globalBG;
  display::globalBG = background;
  if (!d.Bgs.empty() && (shown < 0 || static_cast<size_t>(shown) >= d.Bgs.size()))
    throw InputError("'globalBG' names no background");
}

void settleDisplay(host::World& world, display& d) {
  int bg = display::globalBG;
  // Each background is switched on or off, so whichever one was showing before goes dark.
  for (size_t i = 0; i < d.Bgs.size(); ++i)
    if (Object* o = d.Bgs[i].get()) o->setActive(static_cast<int>(i) == bg);
  Object* button = world.find("background");
  // The button or its image may be missing; the background itself has changed by then, and only
  // the button's picture is left alone.
  auto* face = button ? button->get<host::Image>() : nullptr;
  if (face && bg >= 0 && static_cast<size_t>(bg) < d.spritesBgButtons.size())
    face->sprite = d.spritesBgButtons[bg];
  d.otherButtonsOff();
  d.pressedInst = nullptr;
}

bool swapPlayFor(host::World& world, const std::vector<host::Object*>& copies) {
  // Checked before anything in play is touched, so a failed swap leaves the old play standing.
  if (std::find(copies.begin(), copies.end(), nullptr) != copies.end()) {
    for (host::Object* o : copies) world.removeDormant(o);
    return false;
  }
  std::vector<host::Object*> old;
  // The scene's own roots stay because they have no template. Unlike in Places, being awake is not
  // asked, so roots still dormant from another restore go too unless they are among `copies`.
  for (const auto& o : world.objects())
    if (!o->isDestroyed() && !o->parent() && o->madeFrom() &&
        std::find(copies.begin(), copies.end(), o.get()) == copies.end())
      old.push_back(o.get());
  world.destroyOnly(old);
  return true;
}

}  // namespace app
