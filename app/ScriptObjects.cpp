/*
 * Finds objects for scripts and translates between object handles and names. find() walks a parsed
 * path from a named object or the main camera; findByText() adds plain names and an optional
 * component. ownerOf() goes the other way, from a handle's slot to the object, which lets
 * handleName() print a handle and assignHandle() learn what kind it holds now.
 */
#include "app/ScriptObjects.h"

#include <typeinfo>

#include "app/ScriptError.h"
#include "host/Camera.h"

namespace app {

using json = nlohmann::ordered_json;

namespace {
// k picks among children of the same name, from 0. It is counted down only on a live child whose
// name matches, because that test comes last: with k 1 the first match is passed over and the
// second returned.
host::Object* childNamed(host::Object* o, const ScriptPathStep& step) {
  size_t k = step.k;
  for (auto& ref : o->children())
    if (host::Object* c = ref.get(); c && !c->isDestroyed() && c->name() == step.name && k-- == 0)
      return c;
  return nullptr;
}
}  // namespace

host::Object* ScriptObjects::find(const ScriptPath& path) const {
  host::Object* o = nullptr;
  size_t next = 0;
  if (path.start == ScriptPath::Start::mainCamera) {
    host::Camera* cam = world_.mainCamera();
    o = cam ? &cam->object() : nullptr;
  } else {
    // Here the first step is used up by the search of the whole world, so the walk starts at step
    // 1; from the camera it starts at 0. Such a path must have at least one step.
    o = world_.find(path.steps[0].name, path.steps[0].k);
    next = 1;
  }
  for (size_t i = next; o && i < path.steps.size(); ++i) {
    const ScriptPathStep& step = path.steps[i];
    o = step.byIndex ? o->child(step.index) : childNamed(o, step);
    if (o && o->isDestroyed()) o = nullptr;
  }
  return o;
}

ScriptObjects::Owner ScriptObjects::ownerOf(const host::Slotted* slot) {
  // The map is built on first use and then kept. Objects are entered with a null component, which
  // is how an object handle is told from a component handle.
  if (owners_.empty())
    for (auto& o : world_.objects()) {
      owners_[o.get()] = {o.get(), nullptr};
      for (auto& c : o->components()) owners_[c.get()] = {o.get(), c.get()};
    }
  auto it = owners_.find(slot);
  return it == owners_.end() ? Owner{} : it->second;
}

json ScriptObjects::handleName(const host::RefBase& handle) {
  host::Object* o = ownerOf(handle.resolveSlot()).object;
  return o && !o->isDestroyed() ? json(o->name()) : json(nullptr);
}

// The text is tried as a plain name first, so an object whose name looks like a path can still be
// reached. component is left alone unless the path names one.
host::Object* ScriptObjects::findByText(const std::string& text, std::string& component) const {
  if (host::Object* exact = world_.find(text)) return exact;
  ScriptPath p = parseScriptPath(text);
  if (p.props.size() > 1) throw ScriptError("a handle names an object or one of its components");
  if (!p.props.empty()) component = p.props[0];
  return find(p);
}

void ScriptObjects::assignHandle(host::RefBase& handle, const json& value) {
  if (value.is_null()) {
    handle.reset();
    return;
  }
  if (!value.is_string()) throw ScriptError("a handle is set by a quoted object name or none");
  std::string componentName;
  host::Object* target = findByText(value.get<std::string>(), componentName);
  if (!target) throw ScriptError("no object " + value.dump());
  // What the handle holds now decides what it accepts. An empty handle gives no hint, so it takes
  // the object, or any component named in the text.
  Owner now = ownerOf(handle.resolveSlot());
  if (now.component && componentName.empty()) {
    // The handle holds a component: point it at the same class on the new object.
    for (auto& c : target->components())
      if (typeid(*c) == typeid(*now.component)) {
        handle = host::RefBase(c.get());
        return;
      }
    throw ScriptError(value.dump() + " has no " + now.component->typeName());
  }
  if (componentName.empty()) {
    handle = host::RefBase(target);
    return;
  }
  if (now.object && !now.component)
    throw ScriptError("this handle holds an object, not a component");
  host::Component* c = target->component(componentName);
  if (!c) throw ScriptError(value.dump() + " has no " + componentName);
  // The classes must be the same; a derived class is refused too.
  if (now.component && typeid(*c) != typeid(*now.component))
    throw ScriptError(std::string("this handle holds a ") + now.component->typeName());
  handle = host::RefBase(c);
}

}  // namespace app
