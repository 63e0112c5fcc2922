#pragma once
#include "host/core/BehaviourRegistry.h"
#include "host/core/Ref.h"
#include "host/core/Vec.h"

namespace host {
class Object;
}

/// The mortar: its button starts a salvo of two shells, up and to the right at 0.25 s, up and
/// to the left at 0.5 s, and at 1 s it is idle again. Its picture follows each shot
/// (`display.spritesMinobacacRaketa`: idle, first shot, second shot).
class minobacac : public host::BehaviourOf<minobacac> {
 public:
  static constexpr float kFirstShot = 0.25f, kSecondShot = 0.5f, kSalvoEnd = 1;  ///< game s

  float timer = 0;
  bool go = false;  ///< a salvo runs; the mortar button sets it
  bool isp1 = false;
  bool isp2 = false;
  host::Ref<host::Object> raketa;  ///< the shell template

  void fields(host::Fields& f) override;
  void update() override;

 private:
  void showPicture(size_t index);
  void ispali1();
  void ispali2();
  void launch(host::Vec2 offset, host::Vec2 force);
};
