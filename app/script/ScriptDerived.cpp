/*
 * Lets a script read and set what a joint is connected to by object name, through a table that
 * pairs a component and value name with a getter and a setter. A lookup scans the table and gives
 * null when no row matches both names.
 */
#include "app/script/ScriptDerived.h"

#include "app/codec/InputError.h"
#include "app/codec/JsonValue.h"
#include "host/physics/Joint.h"
#include "host/physics/Rigidbody.h"

namespace app {

using json = nlohmann::ordered_json;

namespace {

json connectedName(host::Component& c, ScriptObjects&) {
  host::Object* o = static_cast<host::Joint&>(c).connectedObject();
  return o ? json(o->name()) : json(nullptr);
}

// Joins the joint to the named object's body, or to nothing.
void connectTo(host::Component& c, const json& v, ScriptObjects& objects) {
  // The cast is unchecked: a row using these functions must name a component that is a
  // host::Joint.
  auto& joint = static_cast<host::Joint&>(c);
  if (v.is_null()) {
    joint.setConnectedBody(nullptr);
    return;
  }
  if (!v.is_string()) throw InputError("a joint is connected to a quoted object name or none");
  host::Object* target = objects.findNamed(v.get<std::string>());
  auto* rb = target ? target->get<host::Rigidbody>() : nullptr;
  // Thrown before the joint is touched, so an unknown name or a bodiless object leaves the old
  // connection in place.
  if (!rb) throw InputError(jsonText(v) + " has no rigidbody to connect to");
  joint.setConnectedBody(rb);
}

const ScriptDerived kDerived[] = {
    {"hinge", "connected", connectedName, connectTo},
    {"distance", "connected", connectedName, connectTo},
};

}  // namespace

const ScriptDerived* findDerived(const std::string& component, const std::string& name) {
  for (const auto& d : kDerived)
    if (component == d.component && name == d.name) return &d;
  return nullptr;
}

}  // namespace app
