#include "weapons/StickmanHit.h"

#include "host/core/World.h"

namespace {

struct BulletDamage {
  std::string_view shooter;
  int damage;
};

// By the template whose copies fire.
constexpr BulletDamage kCopyDamage[] = {{"puska1", 4}, {"puska2", 4}, {"puska3", 4},
                                        {"puska4", 3}, {"puska5", 3}, {"tank1", 10}};
// The firearm a stickman holds in his hand (heldPuska n, fired by the gun button) hurts as the
// one of its kind that was handed to him.
constexpr BulletDamage kHeldDamage[] = {
    {"heldPuska1", 4}, {"heldPuska2", 4}, {"heldPuska3", 4}, {"heldPuska4", 3}, {"heldPuska5", 3}};

constexpr MeleeBlow kMeleeBlows[] = {
    {"noz1", 4, false},       {"noz2", 4, false},   {"suriken1", 3, false}, {"sekira1", 5, false},
    {"hokejStap1", 5, false}, {"kljuc1", 5, false}, {"soker1", 0, true}};

}  // namespace

host::Vec2 contactPoint(const host::Collision& c) {
  if (!c.points.empty()) return c.points.front();
  return c.object ? c.object->position().xy() : host::Vec2{};
}

int bulletDamage(std::string_view fatherName) {
  for (const BulletDamage& row : kCopyDamage)
    if (host::World::isCopyOf(fatherName, row.shooter)) return row.damage;
  for (const BulletDamage& row : kHeldDamage)
    if (row.shooter == fatherName) return row.damage;
  return 0;
}

const MeleeBlow* meleeBlow(std::string_view copyName) {
  for (const MeleeBlow& row : kMeleeBlows)
    if (host::World::isCopyOf(copyName, row.templateName)) return &row;
  return nullptr;
}
