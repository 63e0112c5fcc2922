#include "weapons/StickmanHit.h"

#include "host/core/World.h"

namespace {

struct BulletDamage {
  std::string_view fatherName;
  int damage;
};

// The firearm a stickman holds in his hand (heldPuska n, fired by the gun button) hurts as the
// one of its kind that was handed to him.
constexpr BulletDamage kBulletDamage[] = {
    {"puska1(Clone)", 4}, {"puska2(Clone)", 4}, {"puska3(Clone)", 4}, {"puska4(Clone)", 3},
    {"puska5(Clone)", 3}, {"heldPuska1", 4},    {"heldPuska2", 4},    {"heldPuska3", 4},
    {"heldPuska4", 3},    {"heldPuska5", 3},    {"tank1(Clone)", 10}};

constexpr MeleeBlow kMeleeBlows[] = {{"noz1(Clone)", 4, false},       {"noz2(Clone)", 4, false},
                                     {"suriken1(Clone)", 3, false},   {"sekira1(Clone)", 5, false},
                                     {"hokejStap1(Clone)", 5, false}, {"kljuc1(Clone)", 5, false},
                                     {"soker1(Clone)", 0, true}};

}  // namespace

host::Vec2 contactPoint(const host::Collision& c) {
  if (!c.points.empty()) return c.points.front();
  return c.object ? c.object->position().xy() : host::Vec2{};
}

int bulletDamage(std::string_view fatherName) {
  for (const BulletDamage& row : kBulletDamage)
    if (row.fatherName == fatherName) return row.damage;
  return 0;
}

const MeleeBlow* meleeBlow(std::string_view copyName) {
  for (const MeleeBlow& row : kMeleeBlows)
    if (row.copyName == copyName) return &row;
  return nullptr;
}
