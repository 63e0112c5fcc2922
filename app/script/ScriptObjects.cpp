/*
 * Resolves script paths to living host objects, and converts between handles and the text a script
 * uses for them. A path is walked from a world search or the main camera down through children,
 * and stops with null as soon as a step finds nothing. Assigning a handle uses the same search,
 * then checks the target against the handle's type before storing it.
 */
#include "app/script/ScriptObjects.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "app/codec/InputError.h"
#include "app/codec/JsonValue.h"
#include "host/render/Camera.h"

namespace app {

using json = nlohmann::ordered_json;

namespace {
host::Object* childNamed(host::Object* o, const ScriptPathStep& step) {
  // Counts down on matching names only, because the last test runs after the others have passed.
  // With K 1 the first match lowers it to 0 and the second is returned.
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
  // A path that starts at the camera has no steps, so the loop below does not run for it.
  if (path.start == ScriptPath::Start::mainCamera) {
    host::Camera* cam = world_.mainCamera();
    o = cam ? &cam->object() : nullptr;
  } else {
    o = world_.find(path.steps[0].name, path.steps[0].k);
    // The first step was used up by the world search; the rest go from parent to child.
    next = 1;
  }
  for (size_t i = next; o && i < path.steps.size(); ++i) {
    const ScriptPathStep& step = path.steps[i];
    o = step.byIndex ? o->child(step.index) : childNamed(o, step);
    // A destroyed object can still be listed under its parent, so it is treated as absent and ends
    // the walk.
    if (o && o->isDestroyed()) o = nullptr;
  }
  return o;
}

json ScriptObjects::handleName(const host::RefBase& handle) {
  // A handle whose target no longer resolves reads as null, like an empty one.
  host::Slotted* s = handle.resolveSlot();
  if (!s) return json(nullptr);
  // The slot pointer does not tell which class it points at, so the handle must be asked before
  // the cast.
  host::Object* o = handle.holdsComponent() ? &static_cast<host::Component*>(s)->object()
                                            : static_cast<host::Object*>(s);
  return o->isDestroyed() ? json(nullptr) : json(o->name());
}

host::Object* ScriptObjects::findByText(const std::string& text, std::string& component) const {
  // The exact name goes first so that an object called `a.b` is found whole, before the text is
  // read as component `b` of `a`. In that case `component` is left untouched.
  if (host::Object* exact = world_.find(text)) return exact;
  ScriptPath p = parseScriptPath(text);
  if (p.props.size() > 1) throw InputError("a handle names an object or one of its components");
  if (!p.props.empty()) component = p.props[0];
  return find(p);
}

namespace {
// Gives the class name for messages, so `host::Camera` reads as `Camera`. If demangling fails, the
// raw type name is used.
std::string className(const std::type_info* type) {
  if (!type) return "object";
  int status = 0;
  char* plain = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
  std::string name = status == 0 && plain ? plain : type->name();
  // The demangler allocates with malloc, so the text is copied out first and then freed; freeing
  // null does nothing.
  std::free(plain);
  if (name.rfind("host::", 0) == 0) name = name.substr(6);
  return name;
}
}  // namespace

// Each failure throws before the handle is changed, so a refused value keeps the old target.
void ScriptObjects::assignHandle(host::HandleField& handle, const json& value) {
  if (value.is_null()) {
    handle.ref.reset();
    return;
  }
  if (!value.is_string()) throw InputError("a handle is set by a quoted object name or none");
  std::string componentName;
  host::Object* target = findByText(value.get<std::string>(), componentName);
  if (!target) throw InputError("no object " + jsonText(value));
  const host::HandleType& type = handle.type;
  // A type without a `holds` test takes the object itself, so naming a component is an error.
  if (!type.holds) {
    if (!componentName.empty()) throw InputError("this handle holds an object, not a component");
    handle.ref = host::RefBase(target);
    return;
  }
  std::string wanted = className(type.type);
  if (!componentName.empty()) {
    host::Component* c = target->component(componentName);
    if (!c) throw InputError(jsonText(value) + " has no " + componentName);
    // The class is checked even when the component was named, since the name alone does not prove
    // that it fits.
    if (!type.holds(*c))
      throw InputError("this handle holds a " + wanted + ", not a " + componentName);
    handle.ref = host::RefBase(c);
    return;
  }
  for (auto& c : target->components())
    if (type.holds(*c)) {
      handle.ref = host::RefBase(c.get());
      return;
    }
  throw InputError("this handle holds a " + wanted + "; " + jsonText(value) + " has none");
}

}  // namespace app
