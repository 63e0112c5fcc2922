#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/core/Application.h"
#include "host/core/BehaviourList.h"
#include "host/core/Object.h"
#include "host/core/Random.h"
#include "host/core/Ref.h"
#include "host/core/RoutineScheduler.h"
#include "host/core/Time.h"

namespace host {

class Behaviour;
class Camera;
class Physics;
class Assets;
class AudioBackend;
class PointerOver;
class SceneHistory;
class UiLayer;
class WebClient;
class AdNetworks;
class Input;

/// Owns every object of the running game and runs the frame. Works without a window, a sound
/// device or a network: presentation attaches to it from outside.
class World {
 public:
  explicit World(uint64_t seed = 1);
  ~World();
  World(const World&) = delete;

  /// A new object, active, whose creation callbacks run at the start of the next frame
  /// (or at once through awaken()). Use it to build scenes and templates.
  Object* create(std::string name, Object* parent = nullptr);
  /// Deep copy of a template subtree, named "<name>(Clone)", at a world position and z angle.
  /// Handles inside the subtree point into the copy. An active copy comes to life at once.
  Object* instantiate(Object* original, Vec3 position, float rotation = 0,
                      Object* parent = nullptr);
  Object* instantiate(Object* original);
  /// The name instantiate() gives every copy of an object named `original`.
  static std::string copyName(std::string_view original);
  /// True for the name instantiate() gives a copy of an object named `original`: the one way
  /// the game tells an item's copies by their template.
  static bool isCopyOf(std::string_view name, std::string_view original);
  /// Destroys at the end of this frame, or after `delay` seconds of game time; children too.
  void destroy(Object* object, float delay = 0);
  /// Seconds of game time until a delayed destroy of this object, or a negative number.
  double destroyDelayLeft(const Object* object) const;

  // Building a scene aside before it comes to life (restoring a snapshot).
  /// A copy as instantiate() makes it, named the same, but inactive and not yet awake: nothing
  /// runs and the physics does not know it until it is activated.
  Object* copyDormant(Object* original);
  /// Removes at once an object (and its children) or a component that has never been awake.
  void removeDormant(Object* object);
  void removeDormant(Component* component);
  /// Runs pending destructions now. Between frames only.
  void flushDestroys() { flushDestroyed(); }
  /// Destroys these trees at once, between frames, with their destruction callbacks; whatever
  /// those callbacks would destroy outside them stays (a play cleared away for a restore takes
  /// nothing of the scene with it).
  void destroyOnly(const std::vector<Object*>& roots);
  /// The id (creationIndex) the next object will get.
  uint64_t nextCreationIndex() const { return nextCreationIndex_; }
  /// Gives ids from `mark` on out again, when every object that had one is gone (a scene built
  /// aside and refused leaves the ids as they were). Otherwise does nothing.
  void reuseCreationIndicesFrom(uint64_t mark);
  /// Removes a component at the end of this frame.
  void destroyComponent(Component* component);
  /// Runs the creation callbacks of every active, not yet awake object under `root`.
  void awaken(Object* root);
  void awakenPending();

  /// Active objects with this tag, in the order they were tagged. Costs the tag's count.
  std::vector<Object*> findWithTag(const std::string& tag);
  Object* findWithTagFirst(const std::string& tag);
  /// The active object with this tag nearest to a world point (the first of equals), or none.
  /// Made for a look over a whole crowd every physics step: a body's position is read straight
  /// from the physics.
  Object* nearestWithTag(const std::string& tag, Vec2 point);
  /// First living object with this name in creation order, active or not.
  Object* find(const std::string& name, size_t k = 0) const;
  const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }
  size_t objectCount() const;

  /// One frame of `realDt` seconds, in this order: objects made since the last frame wake up;
  /// game time advances (capped); input, the controls' pointer, pointer over; the physics steps,
  /// each with the starts due, fixedUpdate(), the step and its callbacks (a still pass instead
  /// while paused); the starts due and update(); the web requests' poll and the ads' clock;
  /// routines whose wait is over; pending destructions; the frame-end callbacks.
  void step(float realDt);
  /// While paused, the next frame advances exactly one physics step (its game time too).
  void requestSingleStep() { singleStepPending_ = true; }
  /// Runs at the end of the frame, after pending destructions: the safe point for changes that
  /// rebuild the scene (restoring a snapshot). Runs at once when called between frames.
  void atFrameEnd(std::function<void()> fn);

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Physics& physics() { return *physics_; }
  Input& input() { return *input_; }
  Random& random() { return random_; }
  Application& app() { return app_; }
  RoutineScheduler& routines() { return routines_; }
  Assets& assets() { return *assets_; }
  void setAssets(Assets* assets) { assets_ = assets; }
  AudioBackend& audio() { return *audio_; }
  void setAudio(AudioBackend* audio);
  UiLayer& ui() { return *ui_; }
  PointerOver& pointerOver() { return *pointerOver_; }
  /// The scene's undo history, or null when none is installed.
  SceneHistory* history() { return history_.get(); }
  void setHistory(std::unique_ptr<SceneHistory> history);
  /// Before an action that adds or removes things: the history (if any) remembers the scene.
  void recordForUndo(const std::string& what = "");
  /// Web requests; none (every request fails) unless the app sets a backend that outlives us.
  WebClient& web() { return *web_; }
  void setWeb(WebClient* web);
  /// The ad networks; none unless the app sets a backend that outlives us.
  AdNetworks& ads() { return *ads_; }
  void setAds(AdNetworks* ads);

  std::string sceneName = "SampleScene";
  /// Screen size in pixels; the camera takes its aspect from it.
  int screenWidth = 1280;
  int screenHeight = 720;
  /// Dots per inch of the screen, as the display tells them; the phones' baseline density
  /// (kBaselineDpi) where it says nothing. A dp, the measure of a finger's target, is
  /// screenDpi / kBaselineDpi pixels.
  float screenDpi = kBaselineDpi;
  static constexpr float kBaselineDpi = 160;
  float pixelsPerDp() const { return screenDpi > 0 ? screenDpi / kBaselineDpi : 1; }
  Camera* mainCamera();

  /// Sorting layers from back to front; unknown names sort as "Default".
  std::vector<std::string> sortingLayers{"Background", "Default", "Front", "ui"};
  int sortingLayerIndex(const std::string& name) const;
  /// Sprites and lines, in the order they were attached, for the renderer (destroyed ones are
  /// dropped as the list is asked for).
  void addDrawable(Component* c);
  const std::vector<Ref<Component>>& drawables();

  // Host internals used by objects and components.
  SlotTable& slots() { return slots_; }
  void registerComponent(Component* c);
  void onTagChanged(Object* o);
  /// Calls fn(Behaviour&) for each awake behaviour of the object, in the order they were
  /// attached (contacts call it for every collider they touch, so it is a template).
  template <class Fn>
  void forEachBehaviour(Object* o, Fn&& fn) {
    // Index loop: a callback may add components to the object.
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->hasKind(Component::kindBehaviour) && c->isAwake()) fn(static_cast<Behaviour&>(*c));
    }
  }
  void onActiveChanged(Object* o, bool active);

 private:
  struct TagEntry {
    Ref<Object> object;
    uint32_t serial;
  };
  struct DelayedDestroy {
    Ref<Object> object;
    double at;
  };
  void fixedStep();
  void fixedSteps(bool behind);
  void stillStep();
  int stepCap() const;
  void runStartAndUpdate();
  void startWaiting();
  void flushDestroyed();
  void destroyNow(Object* o);
  static void gatherSubtree(Object* root, std::vector<Object*>& out, bool activeOnly);
  void destroyComponentNow(Component* c);
  bool spared(Object* o) const;
  /// The slot of each original object and component of a copied subtree, with its copy.
  using CopyMap = std::vector<std::pair<uint32_t, Slotted*>>;
  Object* cloneTree(Object* original, Object* parent, CopyMap& map, std::vector<Component*>& made);
  void remapHandles(const std::vector<Component*>& made, CopyMap& map);

  SlotTable slots_;
  Time time_;
  std::unique_ptr<Input> input_;
  Random random_;
  Application app_;
  RoutineScheduler routines_;
  std::unique_ptr<Physics> physics_;
  std::unique_ptr<Assets> ownAssets_;
  Assets* assets_ = nullptr;
  std::unique_ptr<AudioBackend> nullAudio_;
  AudioBackend* audio_ = nullptr;
  std::unique_ptr<WebClient> nullWeb_;
  WebClient* web_ = nullptr;
  std::unique_ptr<AdNetworks> noAds_;
  AdNetworks* ads_ = nullptr;
  std::unique_ptr<UiLayer> ui_;
  std::vector<Ref<Component>> drawables_;
  std::unique_ptr<PointerOver> pointerOver_;
  std::unique_ptr<SceneHistory> history_;

  std::vector<std::unique_ptr<Object>> objects_;
  std::vector<Ref<Object>> pendingAwake_;
  BehaviourList frameBehaviours_{Behaviour::frameHook};
  BehaviourList stepBehaviours_{Behaviour::stepHook};
  BehaviourList pointerBehaviours_{Behaviour::pointerHook};
  std::vector<Ref<Behaviour>> unstarted_;  ///< awake, start() not yet run
  std::vector<Ref<Object>> pendingDestroy_;
  std::vector<RefBase> pendingComponentDestroy_;
  std::vector<DelayedDestroy> delayedDestroy_;
  std::unordered_map<std::string, std::vector<TagEntry>> tags_;
  Ref<Camera> mainCamera_;
  uint64_t nextCreationIndex_ = 1;
  const std::vector<Object*>* destroyingOnly_ = nullptr;  ///< set while destroyOnly() runs
  bool objectsRemoved_ = false;
  double fixedAccumulator_ = 0;
  bool singleStepPending_ = false;
  bool inFrame_ = false;
  int framesBehind_ = 0;  ///< frames in a row that wanted more game time than the cap
  std::vector<std::function<void()>> frameEnd_;

  friend class Object;
};

}  // namespace host
