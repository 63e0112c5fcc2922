#pragma once
// What a cutting machine does to whatever it touches: a stickman part takes its whole stickman
// apart (once), with blood and a cry, and every part touched is flung sideways. The saw and
// the mower differ only in where their blood and sounds come from.

#include <vector>

namespace host {
class AudioSource;
class Object;
class World;
struct AudioClip;
}  // namespace host

namespace machines {

/// Where a machine's cut takes its blood and sounds from.
struct CutStyle {
  host::Object* blood = nullptr;  ///< splash template made where the part was
  host::AudioSource* cryVoice = nullptr;
  const std::vector<const host::AudioClip*>* cries = nullptr;  ///< entries 0 and 1
  host::AudioSource* cuttingVoice = nullptr;
  const host::AudioClip* cuttingClip = nullptr;  ///< null: the voice keeps its own clip
};

/// The push that flings a touched part to one side, in newtons for one physics step.
inline constexpr float kCutPush = 10000;

/// `touched` met the machine. Anything but a stickman part is left alone. A whole stickman
/// loses every hinge, bleeds, cries, goes limp and starts its removal countdown; the cutting
/// sound starts unless it plays already; the part is pushed left or right at random.
void cut(host::World& world, host::Object& touched, const CutStyle& style);

}  // namespace machines
