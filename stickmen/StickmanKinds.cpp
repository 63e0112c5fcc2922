/*
 * Finds out what an object is by comparing its name with the header's tables: stickman kinds by
 * exact name, firearms and blood through the world's copy test. Sets of kinds go through the same
 * lookup.
 */
#include "stickmen/StickmanKinds.h"

#include "host/core/Object.h"
#include "host/core/World.h"

namespace stickman {

using host::World;

const Kind* kindOfTemplate(std::string_view templateName) {
  for (const Kind& k : kKinds)
    if (k.templateName == templateName) return &k;
  return nullptr;
}

const Kind* kindOfCopy(std::string_view copyName) {
  for (const Kind& k : kKinds)
    if (k.copyName == copyName) return &k;
  return nullptr;
}

bool isStickmanRoot(const host::Object& o) { return kindOfCopy(o.name()) != nullptr; }

bool Kinds::containsName(std::string_view copyName) const {
  const Kind* k = kindOfCopy(copyName);
  // An unknown name counts as outside. "Stick3(Clone)" has index 2, which kMortarVictims, with
  // bits 0 and 1, lacks.
  return k && has(k->index);
}

bool Kinds::contains(const host::Object& o) const { return containsName(o.name()); }

int firearmKindOfCopy(std::string_view copyName) {
  for (int i = 0; i < kFirearmKinds; ++i)
    if (World::isCopyOf(copyName, kFirearmTemplates[i])) return i + 1;
  return 0;
}

bool isBloodSplash(const host::Object& o) {
  if (World::isCopyOf(o.name(), kBloodTemplate)) return true;
  // A drop is recognised by its direct parent only.
  const host::Object* splash = o.parent();
  return splash && World::isCopyOf(splash->name(), kBloodTemplate);
}

}  // namespace stickman
