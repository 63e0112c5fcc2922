#pragma once
// The kinds of stickman, the zombie skins, the firearms a hand can hold, and the sets of kinds
// that each hazard fells. Objects are told apart by their copy names; these tables are the one
// place those names are written.

#include <initializer_list>
#include <string_view>

namespace host {
class Object;
}  // namespace host

namespace stickman {

/// One stickman kind: its template, the name of its copies, its index into
/// `display.sticksOrg` (also `stick.stickIndex`) and the prefix of its part pictures.
struct Kind {
  std::string_view templateName;
  std::string_view copyName;
  int index;
  std::string_view art;
};

inline constexpr Kind kKinds[] = {{"Stick", "Stick(Clone)", 0, "stick"},
                                  {"Stick2", "Stick2(Clone)", 1, "stick2"},
                                  {"Stick3", "Stick3(Clone)", 2, "stick3"},
                                  {"Stick4", "Stick4(Clone)", 3, "stick4"}};
inline constexpr int kKindCount = sizeof(kKinds) / sizeof(kKinds[0]);

/// A zombie skin template: `stick.stickSkin` takes `skin` once it is worn.
struct ZombieSkin {
  std::string_view templateName;
  std::string_view art;
  int skin;
};

inline constexpr ZombieSkin kZombieSkins[] = {
    {"Zombie1", "zombie1", 1}, {"Zombie2", "zombie2", 2}, {"Zombie3", "zombie3", 3}};

/// The kind a stickman template is named after, or null.
const Kind* kindOfTemplate(std::string_view templateName);
/// The kind whose copies carry this name, or null.
const Kind* kindOfCopy(std::string_view copyName);
/// True for the root of a copy of one of the stickman kinds.
bool isStickmanRoot(const host::Object& o);

/// A set of stickman kinds, tested by copy name.
class Kinds {
 public:
  constexpr Kinds(std::initializer_list<int> indices) {
    for (int i : indices) mask_ |= 1u << i;
  }
  constexpr bool has(int index) const { return index >= 0 && (mask_ >> index) & 1u; }
  /// True when `o` is the root of a copy of a kind in the set.
  bool contains(const host::Object& o) const;
  bool containsName(std::string_view copyName) const;

 private:
  unsigned mask_ = 0;
};

/// Felled by a barrel's or a bomb's blast: the first three kinds.
inline constexpr Kinds kBlastVictims{0, 1, 2};
/// Felled by a mortar shell: the first two kinds.
inline constexpr Kinds kMortarVictims{0, 1};
/// Felled by the smoking barrel's fumes: the first two kinds.
inline constexpr Kinds kSmokeVictims{0, 1};
/// Shocked by the tesla coil: the first three kinds.
inline constexpr Kinds kTeslaVictims{0, 1, 2};

/// The firearm templates, by kind: kind n (1 to 5) is entry n - 1, and its piece in a
/// stickman's hand is child n - 1 of the weapon holder.
inline constexpr std::string_view kFirearmTemplates[] = {"puska1", "puska2", "puska3", "puska4",
                                                         "puska5"};
inline constexpr int kFirearmKinds = sizeof(kFirearmTemplates) / sizeof(kFirearmTemplates[0]);

/// The firearm kind (1 to 5) of a firearm copy's name, or 0 for anything else.
int firearmKindOfCopy(std::string_view copyName);

/// The blood-splash template (`display.krvObject`); its copies' drops hang below the copy.
inline constexpr std::string_view kBloodTemplate = "blood";
/// True for a blood splash copy or one of its drops: blasts and the magnet pass them over.
bool isBloodSplash(const host::Object& o);

}  // namespace stickman
