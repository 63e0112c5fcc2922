#pragma once
#include "host/core/BehaviourRegistry.h"

/// Marks an object as a syringe among the hand weapons. It holds nothing and does nothing;
/// nothing in the game looks for it.
class spricAndWeapons : public host::BehaviourOf<spricAndWeapons> {};
