#pragma once

/// What the world controller asks of the ad controller beside it on the main camera
/// (ads/admob): the banner goes while the camera looks above a line, and a due interstitial is
/// shown a moment after a press. The ads build on the world controller, not the other way round.
class AdControl {
 public:
  virtual ~AdControl() = default;
  virtual void HideBanner() = 0;
  virtual void ShowBanner() = 0;
  /// Shows an interstitial now and asks for the next one.
  virtual void showAndReload() = 0;
};
