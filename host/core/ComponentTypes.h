#pragma once
#include <memory>
#include <string>

#include "host/core/Component.h"

namespace host {

/// A fresh component of the type a dump or a snapshot names ("rigidbody", "distance", a
/// behaviour's class), or null for a name nothing answers to.
std::unique_ptr<Component> makeComponent(const std::string& typeName);

}  // namespace host
