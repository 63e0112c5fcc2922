#include "host/core/World.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "host/ads/AdSdk.h"
#include "host/audio/AudioBackend.h"
#include "host/core/Assets.h"
#include "host/core/Behaviour.h"
#include "host/core/BehaviourRegistry.h"
#include "host/core/SceneHistory.h"
#include "host/net/Web.h"
#include "host/physics/Physics.h"
#include "host/render/Camera.h"
#include "host/ui/Input.h"
#include "host/ui/PointerOver.h"
#include "host/ui/UiLayer.h"

namespace host {

World::World(uint64_t seed)
    : input_(std::make_unique<Input>()),
      random_(seed),
      physics_(std::make_unique<Physics>(*this)),
      ownAssets_(std::make_unique<Assets>()),
      nullAudio_(std::make_unique<NullAudio>()),
      nullWeb_(std::make_unique<NullWeb>()),
      noAds_(std::make_unique<NoAds>()),
      ui_(std::make_unique<UiLayer>(*this)),
      pointerOver_(std::make_unique<PointerOver>(*this)) {
  assets_ = ownAssets_.get();
  audio_ = nullAudio_.get();
  web_ = nullWeb_.get();
  ads_ = noAds_.get();
}

World::~World() {
  history_.reset();
  routines_.clear();
  // The physics world goes as a whole; components must not touch it on the way out.
  physics_->shutDown();
  objects_.clear();
}

void World::setHistory(std::unique_ptr<SceneHistory> history) { history_ = std::move(history); }

void World::recordForUndo(const std::string& what) {
  if (history_) history_->record(what);
}

void World::setAudio(AudioBackend* audio) { audio_ = audio ? audio : nullAudio_.get(); }
void World::setWeb(WebClient* web) { web_ = web ? web : nullWeb_.get(); }
void World::setAds(AdNetworks* ads) { ads_ = ads ? ads : noAds_.get(); }

Object* World::create(std::string name, Object* parent) {
  auto obj = std::make_unique<Object>(*this, std::move(name));
  Object* raw = obj.get();
  slots_.add(raw, false);
  raw->creationIndex_ = nextCreationIndex_++;
  objects_.push_back(std::move(obj));
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(Ref<Object>(raw));
  }
  raw->refreshActiveTree();
  pendingAwake_.push_back(Ref<Object>(raw));
  return raw;
}

void World::registerComponent(Component* c) { slots_.add(c, true); }

Object* World::cloneTree(Object* original, Object* parent, CopyMap& map,
                         std::vector<Component*>& made) {
  auto obj = std::make_unique<Object>(*this, original->name_);
  Object* copy = obj.get();
  slots_.add(copy, false);
  copy->creationIndex_ = nextCreationIndex_++;
  objects_.push_back(std::move(obj));
  copy->activeSelf_ = original->activeSelf_;
  copy->localPosition_ = original->localPosition();
  copy->localEuler_ = original->localEuler();
  copy->localScale_ = original->localScale_;
  if (parent) {
    copy->parent_ = parent;
    parent->children_.push_back(Ref<Object>(copy));
  }
  copy->refreshActiveTree();
  copy->madeFrom_ = Ref<Object>(original->madeFrom() ? original->madeFrom() : original);
  map.emplace_back(original->slotIndex(), copy);
  if (original->tag_ != "Untagged") copy->setTag(original->tag_);
  for (auto& c : original->components_) {
    std::unique_ptr<Component> cc = c->clone();
    cc->object_ = copy;
    cc->awake_ = false;
    slots_.add(cc.get(), true);
    map.emplace_back(c->slotIndex(), cc.get());
    made.push_back(cc.get());
    copy->components_.push_back(std::move(cc));
    made.back()->onAttached();
  }
  for (auto& ch : original->children_)
    if (Object* o = ch.get()) cloneTree(o, copy, map, made);
  return copy;
}

namespace {
// Points every handle that refers into the copied subtree at its counterpart in the copy.
// The map is sorted by the originals' slots.
class RemapHandles : public FieldsAdapter {
 public:
  using CopyMap = std::vector<std::pair<uint32_t, Slotted*>>;
  explicit RemapHandles(const CopyMap& map) : map_(map) {}
  using FieldsAdapter::field;
  // The copy is of the same class as the original, so the handle keeps its type.
  bool field(const char*, HandleField& h) override {
    if (!h.ref.resolveSlot()) return false;
    uint32_t slot = h.ref.slotIndex();
    auto it = std::lower_bound(map_.begin(), map_.end(), slot,
                               [](const auto& entry, uint32_t s) { return entry.first < s; });
    if (it == map_.end() || it->first != slot) return false;
    h.ref = RefBase(it->second);
    return true;
  }

 private:
  const CopyMap& map_;
};
}  // namespace

void World::remapHandles(const std::vector<Component*>& made, CopyMap& map) {
  // Every original has a slot of its own, so sorting leaves one entry a slot.
  std::sort(map.begin(), map.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  RemapHandles remap(map);
  for (Component* c : made) c->fields(remap);
}

Object* World::instantiate(Object* original) {
  if (!original) return nullptr;
  return instantiate(original, original->position(), original->rotation());
}

namespace {
constexpr std::string_view kCopySuffix = "(Clone)";
}  // namespace

std::string World::copyName(std::string_view original) {
  return std::string(original) + std::string(kCopySuffix);
}

bool World::isCopyOf(std::string_view name, std::string_view original) {
  return name.size() == original.size() + kCopySuffix.size() && name.starts_with(original) &&
         name.ends_with(kCopySuffix);
}

Object* World::copyDormant(Object* original) {
  if (!original || original->destroyed_) return nullptr;
  CopyMap map;
  std::vector<Component*> made;
  bool wasActive = original->activeSelf_;
  original->activeSelf_ = false;  // the copy starts inactive, so nothing in it wakes up
  Object* copy = cloneTree(original, nullptr, map, made);
  original->activeSelf_ = wasActive;
  remapHandles(made, map);
  return copy;
}

void World::removeDormant(Object* object) {
  if (!object || object->awake_) return;
  destroyNow(object);
}

void World::removeDormant(Component* component) {
  if (component && !component->isAwake()) destroyComponentNow(component);
}

double World::destroyDelayLeft(const Object* object) const {
  for (const DelayedDestroy& d : delayedDestroy_)
    if (d.object.get() == object) return d.at - time_.time;
  return -1;
}

Object* World::instantiate(Object* original, Vec3 position, float rotation, Object* parent) {
  if (!original || original->destroyed_) return nullptr;
  CopyMap map;
  std::vector<Component*> made;
  Object* copy = cloneTree(original, parent, map, made);
  copy->name_ = copyName(original->name_);
  copy->setPosition(position);
  copy->setRotation(rotation);
  remapHandles(made, map);
  if (copy->activeInHierarchy()) awaken(copy);
  return copy;
}

// Depth-first, the root first; `activeOnly` stops at objects inactive by themselves (and at
// destroyed ones), which is how activation spreads down the tree.
void World::gatherSubtree(Object* root, std::vector<Object*>& out, bool activeOnly) {
  if (activeOnly && (!root->activeSelf_ || root->destroyed_)) return;
  out.push_back(root);
  for (auto& ch : root->children_)
    if (Object* c = ch.get()) gatherSubtree(c, out, activeOnly);
}

void World::awaken(Object* root) {
  if (!root || root->destroyed_ || !root->activeInHierarchy()) return;
  std::vector<Object*> objs;
  gatherSubtree(root, objs, true);
  std::vector<Component*> comps;
  for (Object* o : objs) {
    o->awake_ = true;
    for (auto& c : o->components_)
      if (!c->awake_) comps.push_back(c.get());
  }
  std::stable_sort(comps.begin(), comps.end(),
                   [](Component* a, Component* b) { return a->awakeOrder() < b->awakeOrder(); });
  std::vector<Behaviour*> fresh;
  for (Component* c : comps) {
    c->awake_ = true;
    c->onAwake();
    if (auto* b = componentAs<Behaviour>(c)) {
      unsigned hooks = b->hooks();
      if (hooks & Behaviour::kPointerFrames)
        pointerBehaviours_.add(b);
      else if (hooks & Behaviour::kFrame)
        frameBehaviours_.add(b);
      if (hooks & Behaviour::kStep) stepBehaviours_.add(b);
      unstarted_.emplace_back(b);
      fresh.push_back(b);
    }
  }
  Ref<Object> alive(root);
  for (Behaviour* b : fresh) {
    Ref<Behaviour> rb(b);
    if (rb) b->awake();
  }
  for (Behaviour* b : fresh) {
    Ref<Behaviour> rb(b);
    if (rb && b->enabled && b->object().activeInHierarchy()) b->onEnable();
  }
}

void World::awakenPending() {
  auto pending = std::move(pendingAwake_);
  pendingAwake_.clear();
  for (auto& r : pending)
    if (Object* o = r.get(); o && !o->awake_ && o->activeInHierarchy()) awaken(o->root());
}

void World::onActiveChanged(Object* o, bool active) {
  if (active && !o->awake_) {
    awaken(o);
    return;
  }
  // Objects in the subtree that are active by themselves follow their ancestor, which is one of
  // them whatever its own flag now says.
  std::vector<Object*> objs{o};
  for (auto& ch : o->children_)
    if (Object* c = ch.get()) gatherSubtree(c, objs, true);
  if (active) {
    awaken(o);  // parts that never were active
    for (Object* x : objs)
      for (auto& c : x->components_)
        if (c->awake_) c->onActiveChanged(true);
    for (Object* x : objs)
      forEachBehaviour(x, [](Behaviour& b) {
        if (b.enabled) b.onEnable();
      });
  } else {
    for (Object* x : objs)
      for (auto& c : x->components_)
        if (c->awake_) c->onActiveChanged(false);
    for (Object* x : objs)
      forEachBehaviour(x, [](Behaviour& b) {
        if (b.enabled) b.onDisable();
      });
  }
}

void World::destroy(Object* object, float delay) {
  if (!object || object->destroyed_ || spared(object)) return;
  if (delay > 0) {
    delayedDestroy_.push_back({Ref<Object>(object), time_.time + delay});
    return;
  }
  pendingDestroy_.push_back(Ref<Object>(object));
}

void World::destroyComponent(Component* c) {
  if (c && !spared(&c->object())) pendingComponentDestroy_.push_back(RefBase(c));
}

bool World::spared(Object* o) const {
  if (!destroyingOnly_) return false;
  Object* root = o->root();
  return std::find(destroyingOnly_->begin(), destroyingOnly_->end(), root) ==
         destroyingOnly_->end();
}

void World::destroyOnly(const std::vector<Object*>& roots) {
  destroyingOnly_ = &roots;
  for (Object* o : roots) destroy(o);
  flushDestroyed();
  destroyingOnly_ = nullptr;
}

void World::reuseCreationIndicesFrom(uint64_t mark) {
  for (const auto& o : objects_)
    if (o->creationIndex_ >= mark && !o->destroyed_) return;
  nextCreationIndex_ = std::min(nextCreationIndex_, mark);
}

void World::destroyComponentNow(Component* c) {
  if (!c) return;
  Object& o = c->object();
  auto it = std::find_if(o.components_.begin(), o.components_.end(),
                         [c](auto& p) { return p.get() == c; });
  if (it == o.components_.end()) return;
  if (auto* b = componentAs<Behaviour>(c)) {
    if (b->isAwake()) b->onDestroy();
    frameBehaviours_.remove(b);
    stepBehaviours_.remove(b);
    pointerBehaviours_.remove(b);
  }
  c->onRemoved();
  slots_.remove(c);
  o.components_.erase(it);
}

void World::destroyNow(Object* o) {
  std::vector<Object*> subtree;
  gatherSubtree(o, subtree, false);
  for (Object* x : subtree) x->destroyed_ = true;
  for (Object* x : subtree) forEachBehaviour(x, [](Behaviour& b) { b.onDestroy(); });
  // Joints go before colliders, colliders before bodies.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    std::vector<Component*> comps;
    for (auto& c : (*it)->components_) comps.push_back(c.get());
    std::stable_sort(comps.begin(), comps.end(),
                     [](Component* a, Component* b) { return a->awakeOrder() > b->awakeOrder(); });
    for (Component* c : comps) {
      if (auto* b = componentAs<Behaviour>(c)) {
        frameBehaviours_.remove(b);
        stepBehaviours_.remove(b);
        pointerBehaviours_.remove(b);
      }
      c->onRemoved();
      slots_.remove(c);
    }
  }
  if (Object* p = o->parent())
    std::erase_if(p->children_, [o](const Ref<Object>& r) { return r.get() == o; });
  for (Object* x : subtree) slots_.remove(x);
  objectsRemoved_ = true;
}

void World::flushDestroyed() {
  for (auto& d : delayedDestroy_)
    if (d.at <= time_.time + 1e-9 && d.object) pendingDestroy_.push_back(d.object);
  std::erase_if(delayedDestroy_,
                [this](const DelayedDestroy& d) { return d.at <= time_.time + 1e-9 || !d.object; });
  // onDestroy callbacks may destroy more; keep going until nothing is pending.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    auto comps = std::move(pendingComponentDestroy_);
    pendingComponentDestroy_.clear();
    for (auto& r : comps)
      if (auto* c = static_cast<Component*>(r.resolveSlot())) destroyComponentNow(c);
    auto batch = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& r : batch)
      if (Object* o = r.get(); o && !o->destroyed_) destroyNow(o);
  }
  if (!objectsRemoved_) return;
  objectsRemoved_ = false;
  std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return o->destroyed_; });
  frameBehaviours_.compact();
  stepBehaviours_.compact();
  pointerBehaviours_.compact();
  routines_.dropOrphans();
}

namespace {
// Lists that a look by tag or the renderer tidies would grow for ever in a game that never looks
// that way (no window, a tag nobody asks for): when one is full, what is gone leaves it before
// it grows. It stays within twice its most entries alive, at a constant cost per entry.
template <class T, class Gone>
void tidyBeforeGrowing(std::vector<T>& list, Gone gone) {
  if (list.size() == list.capacity() && list.size() >= 32) std::erase_if(list, gone);
}
}  // namespace

void World::onTagChanged(Object* o) {
  ++o->tagSerial_;
  auto& list = tags_[o->tag_];
  tidyBeforeGrowing(list, [](const TagEntry& e) {
    Object* x = e.object.get();
    return !x || x->tagSerial_ != e.serial;
  });
  list.push_back({Ref<Object>(o), o->tagSerial_});
}

std::vector<Object*> World::findWithTag(const std::string& tag) {
  std::vector<Object*> out;
  auto it = tags_.find(tag);
  if (it == tags_.end()) return out;
  auto& list = it->second;
  size_t kept = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    // A crowd's tagged objects lie far apart: have the slots and objects ahead on their way.
    if (i + 16 < list.size()) list[i + 16].object.prefetch();
    if (i + 8 < list.size())
      if (Object* ahead = list[i + 8].object.get()) __builtin_prefetch(ahead);
    const TagEntry e = list[i];
    Object* o = e.object.get();
    if (!o || o->tagSerial_ != e.serial) continue;  // destroyed or retagged since
    list[kept++] = e;
    if (!o->destroyed_ && o->activeInHierarchy()) out.push_back(o);
  }
  list.resize(kept);
  return out;
}

void World::addDrawable(Component* c) {
  tidyBeforeGrowing(drawables_, [](const Ref<Component>& r) { return r == nullptr; });
  drawables_.emplace_back(c);
}

const std::vector<Ref<Component>>& World::drawables() {
  std::erase_if(drawables_, [](const Ref<Component>& r) { return r == nullptr; });
  return drawables_;
}

Object* World::nearestWithTag(const std::string& tag, Vec2 point) {
  float best = std::numeric_limits<float>::infinity();
  Object* nearest = nullptr;
  std::vector<Object*> found = findWithTag(tag);
  for (size_t i = 0; i < found.size(); ++i) {
    // A crowd's bodies lie far apart: fetch the entries ahead, then the bodies they name.
    if (i + 8 < found.size()) found[i + 8]->prefetchBody(false);
    if (i + 4 < found.size()) found[i + 4]->prefetchBody(true);
    float d = Vec2::distance(found[i]->position2D(), point);
    if (d < best) {
      best = d;
      nearest = found[i];
    }
  }
  return nearest;
}

Object* World::findWithTagFirst(const std::string& tag) {
  auto all = findWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

Object* World::find(const std::string& name, size_t k) const {
  for (auto& o : objects_)
    if (o && !o->destroyed_ && o->name_ == name && k-- == 0) return o.get();
  return nullptr;
}

size_t World::objectCount() const {
  size_t n = 0;
  for (auto& o : objects_)
    if (o && !o->destroyed_) ++n;
  return n;
}

Camera* World::mainCamera() {
  if (Camera* c = mainCamera_.get(); c && c->object().activeInHierarchy()) return c;
  for (Object* o : findWithTag("MainCamera"))
    if (auto* c = o->get<Camera>()) {
      mainCamera_ = Ref<Camera>(c);
      return c;
    }
  return nullptr;
}

int World::sortingLayerIndex(const std::string& name) const {
  for (size_t i = 0; i < sortingLayers.size(); ++i)
    if (sortingLayers[i] == name) return static_cast<int>(i);
  return 1;
}

void World::step(float realDt) {
  inFrame_ = true;
  awakenPending();
  bool single = singleStepPending_ && time_.playerSpeed <= 0;
  singleStepPending_ = false;
  time_.unscaledDeltaTime = realDt;
  // A frame counts for at most the cap's steps of game time: on a machine that cannot keep up
  // the game plays slower, so a slow frame never asks more of the next one.
  float wanted = realDt * time_.timeScale * std::max(0.0f, time_.playerSpeed);
  float most = float(stepCap()) * time_.fixedDeltaTime;
  bool behind = !single && wanted > most * (1 + 1e-5f);
  time_.deltaTime = single ? time_.fixedDeltaTime : std::min(wanted, most);
  time_.time += time_.deltaTime;
  time_.realTime += realDt;
  ++time_.frameCount;
  routines_.setClock(time_.time, time_.frameCount);

  input_->beginFrame();
  bool overUi = ui_->updatePointer();
  pointerOver_->update(overUi);

  if (single) {
    time_.fixedTime = time_.time - time_.fixedDeltaTime - fixedAccumulator_;
    fixedStep();
  } else if (time_.deltaTime > 0)
    fixedSteps(behind);
  else
    stillStep();

  runStartAndUpdate();
  // Transfers move on without waiting; routines then see the ones that are over.
  web_->poll();
  ads_->advance(realDt);
  routines_.resumeReady(time_.time, time_.frameCount);
  flushDestroyed();
  inFrame_ = false;
  auto ends = std::move(frameEnd_);
  frameEnd_.clear();
  for (auto& fn : ends) fn();
}

void World::atFrameEnd(std::function<void()> fn) {
  if (inFrame_)
    frameEnd_.push_back(std::move(fn));
  else
    fn();
}

int World::stepCap() const {
  return time_.maxStepsPerFrame * std::max(1, static_cast<int>(std::ceil(time_.playerSpeed)));
}

// A machine that cannot keep up at a fast speed plays slower rather than stretching the step:
// after a few frames in a row at the cap the player's speed goes down one notch.
void World::fixedSteps(bool behind) {
  fixedAccumulator_ += time_.deltaTime;
  int steps = 0, cap = stepCap();
  while (fixedAccumulator_ + 1e-7 >= time_.fixedDeltaTime && steps < cap) {
    time_.fixedTime = time_.time - fixedAccumulator_;
    fixedStep();
    fixedAccumulator_ -= time_.fixedDeltaTime;
    ++steps;
  }
  framesBehind_ = behind ? framesBehind_ + 1 : 0;
  if (framesBehind_ < 3 || time_.playerSpeed <= 1) return;
  framesBehind_ = 0;
  float lower = 1;
  for (float notch : kPlayerSpeeds)
    if (notch < time_.playerSpeed) lower = notch;
  time_.playerSpeed = lower;
  time_.speedLowered = true;
}

// Paused: nothing moves or counts, but what the finger carries still reaches a trigger (the bin),
// and copies made meanwhile come to life where they stand.
void World::stillStep() {
  time_.inFixedStep = true;
  startWaiting();
  physics_->settle();
  time_.inFixedStep = false;
}

void World::fixedStep() {
  float frameDelta = time_.deltaTime;
  time_.deltaTime = time_.fixedDeltaTime;
  time_.inFixedStep = true;
  startWaiting();  // every behaviour starts before its first physics step
  size_t n = stepBehaviours_.size();
  for (size_t i = 0; i < n; ++i) {
    stepBehaviours_.prefetchAhead(i);
    Behaviour* b = stepBehaviours_[i];
    if (b && b->started_ && b->isActiveAndEnabled()) b->fixedUpdate();
  }
  physics_->step(time_.fixedDeltaTime);
  time_.inFixedStep = false;
  time_.deltaTime = frameDelta;
}

// Only behaviours that have not started are looked at; a start() may make more of them, which
// start at the next chance.
void World::startWaiting() {
  if (unstarted_.empty()) return;
  auto waiting = std::move(unstarted_);
  unstarted_.clear();
  for (auto& r : waiting) {
    Behaviour* b = r.get();
    if (!b || b->started_) continue;
    if (!b->isActiveAndEnabled()) {
      unstarted_.push_back(r);
      continue;
    }
    b->started_ = true;
    b->start();
  }
}

void World::runStartAndUpdate() {
  size_t n = frameBehaviours_.size();
  bool pointerFrame = input_->getMouseButtonDown(0) || input_->getMouseButtonUp(0);
  size_t m = pointerFrame ? pointerBehaviours_.size() : 0;
  startWaiting();
  for (size_t i = 0; i < n; ++i) {
    frameBehaviours_.prefetchAhead(i);
    Behaviour* b = frameBehaviours_[i];
    if (b && b->started_ && b->isActiveAndEnabled()) b->update();
  }
  for (size_t i = 0; i < m; ++i) {
    Behaviour* b = pointerBehaviours_[i];
    if (b && b->started_ && b->isActiveAndEnabled()) b->update();
  }
}

}  // namespace host
