#pragma once
#include <vector>

#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"

namespace host {
class Collider;
}

/// A blood splash: its drops scatter once, and the splash is gone 2 s after it appeared.
class blood : public host::BehaviourOf<blood> {
 public:
  float timer = 0;
  bool go = false;
  std::vector<host::Ref<host::Collider>> childrens;
  float scale = 0;

  void fields(host::Fields& f) override;
  void onEnable() override { go = true; }
  void start() override;
  void update() override;

 private:
  void showAsThePlayerChose();
};
