/*
 * Plays two ad networks inside the game, with timers in place of downloads. A load request starts
 * a Loading, advance counts it down in real seconds, and showing an interstitial uses it up and
 * builds a card through showCard. For the primary network the caller's ad handle owns the state
 * and the network keeps weak references; the second network keeps its states itself, by ad unit.
 * Both draw on one canvas, and no ad finishes loading unless advance keeps being called.
 */
#include "ads/SimulatedAds.h"

#include <map>
#include <vector>

#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "ads/SimulatedAdCard.h"
#include "host/ui/Text.h"
#include "host/ui/UiRect.h"
#include "host/core/World.h"

namespace host {

namespace {

// One ad on its way: loaded once `left` real seconds have passed since the request.
struct Loading {
  // requested and loaded are never both true: request refuses a loaded ad, and advance clears one
  // as it sets the other.
  bool requested = false;
  bool loaded = false;
  float left = 0;
  void request() {
    // A repeated request doesn't restart the wait, and a loaded ad has to be shown before another
    // can be asked for.
    if (loaded || requested) return;
    requested = true;
    left = SimulatedAds::kLoadSeconds;
  }
  void advance(float dt) {
    if (!requested) return;
    // With steps of 0.5 s the 2 s wait ends on the fourth, because a remainder of exactly 0 counts
    // as loaded.
    left -= dt;
    if (left > 0) return;
    requested = false;
    loaded = true;
  }
};

struct Box {
  Vec2 anchorMin, anchorMax, pos, size, pivot{0.5f, 0.5f};
};

Object* control(World& world, const char* name, Object* parent, const Box& b) {
  Object* o = world.create(name, parent);
  auto* r = o->add<UiRect>();
  r->anchorMin = b.anchorMin;
  r->anchorMax = b.anchorMax;
  r->anchoredPosition = b.pos;
  r->size = b.size;
  r->pivot = b.pivot;
  return o;
}

Text* label(World& world, const char* name, Object* parent, const Box& b, std::string text,
            float size) {
  auto* t = control(world, name, parent, b)->add<Text>();
  t->text = std::move(text);
  t->fontSize = size;
  return t;
}

Box centred(Vec2 pos, Vec2 size) { return {{0.5f, 0.5f}, {0.5f, 0.5f}, pos, size}; }

// Shared by the banner handle and the network: hide and show only set the flag, and the strip
// follows at the next advance.
struct BannerState {
  Loading loading;
  bool hidden = false;
  Ref<Object> strip;
};

}  // namespace

class SimulatedAds::Primary : public PrimaryAdSdk {
 public:
  explicit Primary(SimulatedAds& ads) : ads_(ads) {}

  std::unique_ptr<InterstitialAd> createInterstitial(const std::string&) override;
  std::unique_ptr<BannerAd> createBanner(const std::string&, AdSize size,
                                         AdPosition where) override;

  void advance(float dt) {
    // Entries of dropped handles are cleared out first, since the loops below use lock() without
    // testing for null.
    std::erase_if(interstitials_, [](auto& w) { return w.expired(); });
    std::erase_if(banners_, [](auto& w) { return w.expired(); });
    for (auto& w : interstitials_) w.lock()->advance(dt);
    for (auto& w : banners_) {
      auto b = w.lock();
      b->loading.advance(dt);
      // Worked out afresh on each advance, so a banner hidden while loading stays hidden when it
      // has loaded.
      if (Object* strip = b->strip.get()) strip->setActive(b->loading.loaded && !b->hidden);
    }
  }

 private:
  SimulatedAds& ads_;
  std::vector<std::weak_ptr<Loading>> interstitials_;
  std::vector<std::weak_ptr<BannerState>> banners_;
};

namespace {

class SimulatedInterstitial : public InterstitialAd {
 public:
  SimulatedInterstitial(SimulatedAds& ads, std::shared_ptr<Loading> state)
      : ads_(ads), state_(std::move(state)) {}
  void loadAd(const AdRequest&) override { state_->request(); }
  bool isLoaded() const override { return state_->loaded; }
  void show() override {
    if (!state_->loaded) return;
    // Cleared before the callback, so that a loadAd made from onAdOpening counts as a new request
    // rather than being ignored.
    state_->loaded = false;
    if (onAdOpening) onAdOpening();
    // The card gets its own copy of onAdClosed, so the callback doesn't depend on this handle
    // still holding it.
    ads_.showCard("primary network", onAdClosed);
  }

 private:
  SimulatedAds& ads_;
  std::shared_ptr<Loading> state_;
};

class SimulatedBanner : public BannerAd {
 public:
  explicit SimulatedBanner(std::shared_ptr<BannerState> state) : state_(std::move(state)) {}
  void loadAd(const AdRequest&) override { state_->loading.request(); }
  void hide() override { state_->hidden = true; }
  void show() override { state_->hidden = false; }

 private:
  std::shared_ptr<BannerState> state_;
};

}  // namespace

std::unique_ptr<InterstitialAd> SimulatedAds::Primary::createInterstitial(const std::string&) {
  auto state = std::make_shared<Loading>();
  interstitials_.push_back(state);
  return std::make_unique<SimulatedInterstitial>(ads_, state);
}

std::unique_ptr<BannerAd> SimulatedAds::Primary::createBanner(const std::string&, AdSize size,
                                                              AdPosition where) {
  auto state = std::make_shared<BannerState>();
  // One value serves as vertical anchor and pivot: 0 for the bottom, 1 for any other position.
  float edge = where == AdPosition::bottom ? 0.0f : 1.0f;
  Object* strip = control(
      ads_.world_, "adBanner", ads_.canvas(),
      {{0.5f, edge}, {0.5f, edge}, {}, {float(size.width), float(size.height)}, {0.5f, edge}});
  strip->add<Image>()->color = {0.93f, 0.93f, 0.88f, 1};
  label(ads_.world_, "adBannerText", strip, {{0, 0}, {1, 1}, {}, {}}, "Ad - simulated banner", 18)
      ->color = {0.2f, 0.2f, 0.25f, 1};
  strip->setActive(false);
  state->strip = Ref<Object>(strip);
  banners_.push_back(state);
  return std::make_unique<SimulatedBanner>(state);
}

class SimulatedAds::Second : public SecondAdSdk {
 public:
  explicit Second(SimulatedAds& ads) : ads_(ads) {}
  // The key is taken and forgotten: nothing here needs it, and nothing may show it.
  void setSdkKey(const std::string&) override {}
  void setUserId(const std::string&) override {}
  void initializeSdk() override { initialising_ = true; }
  void loadInterstitial(const std::string& unitId) override {
    // A real network answers an empty ad unit with a failed load.
    if (!unitId.empty()) units_[unitId].request();
  }
  bool isInterstitialReady(const std::string& unitId) const override {
    auto it = units_.find(unitId);
    return it != units_.end() && it->second.loaded;
  }
  void showInterstitial(const std::string& unitId) override {
    auto it = units_.find(unitId);
    if (it == units_.end() || !it->second.loaded) return;
    it->second.loaded = false;
    ads_.showCard("second network", nullptr);
  }
  void advance(float dt) {
    for (auto& [unit, loading] : units_) loading.advance(dt);
    if (!initialising_) return;
    // Lowered before the call, so an initializeSdk made from the callback is answered on the next
    // advance.
    initialising_ = false;
    if (onSdkInitialized) onSdkInitialized();
  }

 private:
  SimulatedAds& ads_;
  std::map<std::string, Loading> units_;
  bool initialising_ = false;
};

SimulatedAds::SimulatedAds(World& world)
    : world_(world),
      primary_(std::make_unique<Primary>(*this)),
      second_(std::make_unique<Second>(*this)) {}
// Defined here because the unique_ptr members need the complete Primary and Second to destroy
// them.
SimulatedAds::~SimulatedAds() = default;

PrimaryAdSdk& SimulatedAds::primary() { return *primary_; }
SecondAdSdk& SimulatedAds::second() { return *second_; }

void SimulatedAds::advance(float realSeconds) {
  primary_->advance(realSeconds);
  second_->advance(realSeconds);
}

Object* SimulatedAds::canvas() {
  // The reference is checked each time, so a canvas that has gone is made again.
  if (Object* c = canvas_.get()) return c;
  Object* c = world_.create("AdCanvas");
  c->add<Canvas>()->sortingOrder = 100;
  canvas_ = Ref<Object>(c);
  return c;
}

void SimulatedAds::showCard(const char* network, std::function<void()> closed) {
  World& w = world_;
  Object* card = control(w, "adInterstitial", canvas(), {{0, 0}, {1, 1}, {}, {}});
  card->add<Image>()->color = {0.08f, 0.09f, 0.12f, 0.97f};
  label(w, "adTitle", card, centred({0, 90}, {900, 90}), "Advertisement", 64);
  label(w, "adNetwork", card, centred({0, 10}, {900, 50}), std::string("simulated ") + network, 28)
      ->color = {0.7f, 0.75f, 0.85f, 1};
  Text* countdown = label(w, "adCountdown", card, centred({0, -80}, {600, 50}), "", 30);
  Object* close = control(w, "adClose", card, {{1, 1}, {1, 1}, {-56, -56}, {72, 72}});
  close->add<Image>()->color = {0.85f, 0.25f, 0.25f, 1};
  label(w, "adCloseMark", close, {{0, 0}, {1, 1}, {}, {}}, "X", 40);
  auto* behaviour = card->add<SimulatedAdCard>();
  behaviour->secondsLeft = kCountdownSeconds;
  behaviour->countdown = Ref<Text>(countdown);
  behaviour->closeButton = Ref<Object>(close);
  behaviour->onClosed = std::move(closed);
  auto* button = close->add<Button>();
  button->target = Ref<Behaviour>(behaviour);
  // Must match the handler name registered for SimulatedAdCard with STICKBOX_HANDLER.
  button->handler = "onCloseClick";
  // The first text is written here, as the card itself writes it only from update.
  countdown->text = "Close in " + std::to_string(static_cast<int>(kCountdownSeconds));
  close->setActive(false);
}

}  // namespace host
