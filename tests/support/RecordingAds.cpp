/*
 * Answers the ad interfaces by appending a line to one shared list, so calls to both networks and
 * to the ads they create keep their relative order. RecordingAds owns the two network objects, and
 * these, like the ads they hand out, refer back to it for the list and the readiness flags. A test
 * sets a flag, runs the code that wants an ad, then reads the list or counts lines in it; showing
 * an interstitial clears its network's flag.
 */
#include "tests/support/RecordingAds.h"

#include <algorithm>

namespace game_test {

using host::AdPosition;
using host::AdRequest;
using host::AdSize;
using host::BannerAd;
using host::InterstitialAd;
using host::PrimaryAdSdk;
using host::SecondAdSdk;

namespace {

// Keeps only a reference, so it must not outlive the RecordingAds that its creator belongs to.
class RecordedInterstitial : public InterstitialAd {
 public:
  explicit RecordedInterstitial(RecordingAds& ads) : ads_(ads) {}
  void loadAd(const AdRequest&) override { ads_.calls.push_back("interstitial.load"); }
  // A const method can still record, because constness does not reach through the reference
  // member. Polling therefore adds a line each time.
  bool isLoaded() const override {
    ads_.calls.push_back("interstitial.isLoaded");
    return ads_.interstitialLoaded;
  }
  void show() override {
    ads_.calls.push_back("interstitial.show");
    // The flag is shared by all interstitials of the primary network, so showing one makes the
    // others report not loaded too.
    ads_.interstitialLoaded = false;
  }

 private:
  RecordingAds& ads_;
};

class RecordedBanner : public BannerAd {
 public:
  explicit RecordedBanner(RecordingAds& ads) : ads_(ads) {}
  void loadAd(const AdRequest&) override { ads_.calls.push_back("banner.load"); }
  void hide() override { ads_.calls.push_back("banner.hide"); }
  void show() override { ads_.calls.push_back("banner.show"); }

 private:
  RecordingAds& ads_;
};

}  // namespace

class RecordingAds::Primary : public PrimaryAdSdk {
 public:
  explicit Primary(RecordingAds& ads) : ads_(ads) {}
  std::unique_ptr<InterstitialAd> createInterstitial(const std::string& unitId) override {
    ads_.calls.push_back("primary.createInterstitial " + unitId);
    // The caller owns the ad. Its later lines, such as "interstitial.load", carry no unit ID; only
    // the creation line tells which unit was asked for.
    return std::make_unique<RecordedInterstitial>(ads_);
  }
  std::unique_ptr<BannerAd> createBanner(const std::string& unitId, AdSize size,
                                         AdPosition position) override {
    // A position other than bottom is written as " top".
    ads_.calls.push_back("primary.createBanner " + unitId + " " + std::to_string(size.width) + "x" +
                         std::to_string(size.height) +
                         (position == AdPosition::bottom ? " bottom" : " top"));
    return std::make_unique<RecordedBanner>(ads_);
  }

 private:
  RecordingAds& ads_;
};

class RecordingAds::Second : public SecondAdSdk {
 public:
  explicit Second(RecordingAds& ads) : ads_(ads) {}
  void setSdkKey(const std::string& key) override {
    // The line leaves the key out; a test that checks it reads sdkKey, which holds the last one
    // set.
    ads_.calls.push_back("second.setSdkKey");
    ads_.sdkKey = key;
  }
  void setUserId(const std::string& userId) override {
    ads_.calls.push_back("second.setUserId " + userId);
  }
  void initializeSdk() override { ads_.calls.push_back("second.initialize"); }
  void loadInterstitial(const std::string& unitId) override {
    ads_.calls.push_back("second.load " + unitId);
  }
  bool isInterstitialReady(const std::string& unitId) const override {
    ads_.calls.push_back("second.isReady " + unitId);
    // One flag answers for every unit ID; the ID matters only in the recorded line.
    return ads_.secondReady;
  }
  void showInterstitial(const std::string& unitId) override {
    ads_.calls.push_back("second.show " + unitId);
    ads_.secondReady = false;
  }

 private:
  RecordingAds& ads_;
};

// Both objects receive *this before construction has finished, which works because their
// constructors only store the reference.
RecordingAds::RecordingAds()
    : primary_(std::make_unique<Primary>(*this)), second_(std::make_unique<Second>(*this)) {}
// Defined here because deleting through the unique_ptrs needs the complete Primary and Second
// types, which the header only declares.
RecordingAds::~RecordingAds() = default;

PrimaryAdSdk& RecordingAds::primary() { return *primary_; }
SecondAdSdk& RecordingAds::second() { return *second_; }

// The whole line must match: "second.load" does not count "second.load UNIT"; use countPrefix for
// that.
int RecordingAds::count(const std::string& call) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

int RecordingAds::countPrefix(const std::string& prefix) const {
  // rfind with position 0 tests only the start of the line. An empty prefix matches every call.
  return static_cast<int>(std::count_if(
      calls.begin(), calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
}

}  // namespace game_test
