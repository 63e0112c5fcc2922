/*
 * Reads and writes the value a path names on an object that has already been found. The first
 * property is tried as a property of the object, then as a component; the second is a field of
 * that component, and the rest lead into the field's JSON. To set a part, the whole value is read,
 * patched and written back, so setters deal with complete values. Derived fields take precedence
 * over those a component lists itself.
 */
#include "app/script/ScriptProperties.h"

#include <cctype>

#include "app/script/ScriptDerived.h"
#include "app/codec/InputError.h"
#include "app/codec/JsonFieldReader.h"
#include "app/codec/JsonFieldWriter.h"
#include "app/script/ScriptObjectProperty.h"
#include "app/codec/JsonValue.h"
#include "app/codec/NumberedName.h"

namespace app {

using json = nlohmann::ordered_json;

namespace {

// The quoted path at the start is also what `write` looks for to tell whether a message already
// names the path.
[[noreturn]] void fail(const std::string& pathText, const std::string& what) {
  throw InputError("'" + pathText + "': " + what);
}

// Position of a part name inside an array value; -1 when it names no item.
long itemIndex(const std::string& part, size_t size) {
  // Letters stand for their place in the set, so `y` and `g` both give 1. A list of four takes
  // only the colour letters: `x` gives -1 there.
  static const std::string letters[] = {"xyz", "rgba"};
  for (const auto& set : letters)
    if (part.size() == 1 && set.find(part[0]) != std::string::npos)
      return size == 4 && set == "xyz" ? -1 : static_cast<long>(set.find(part[0]));
  // Nine digits fit even a 32-bit long, so the conversion below cannot overflow.
  if (part.empty() || part.size() > 9) return -1;
  for (char c : part)
    if (!std::isdigit(static_cast<unsigned char>(c))) return -1;
  return std::stol(part);
}

// Returns a pointer into `v` and not a copy, which is what lets scriptPatch change the value in
// place.
json* step(json& v, const std::string& part, const std::string& pathText) {
  if (v.is_array()) {
    long i = itemIndex(part, v.size());
    if (i < 0 || static_cast<size_t>(i) >= v.size())
      fail(pathText, "no item '" + part + "' in " + jsonText(v));
    return &v[static_cast<size_t>(i)];
  }
  // Tested with `contains` first, because indexing a JSON object by an unknown key would add that
  // key.
  if (v.is_object() && v.contains(part)) return &v[part];
  fail(pathText, "'" + part + "' does not apply to " + jsonText(v));
}

}  // namespace

json scriptDescend(const json& root, const std::vector<std::string>& props, size_t from,
                   const std::string& pathText) {
  json v = root;
  for (size_t i = from; i < props.size(); ++i) {
    // `count` means the length only as the last part and only on a list; elsewhere it is an
    // ordinary key.
    if (props[i] == "count" && v.is_array() && i + 1 == props.size()) return json(v.size());
    // JSON assignment takes its argument by value, so the child is copied before the parent that
    // holds it is replaced.
    v = *step(v, props[i], pathText);
  }
  return v;
}

// Changes `root` only after the whole walk has succeeded. The type of the new value is not
// compared with the old one; that is left to the setter.
void scriptPatch(json& root, const std::vector<std::string>& props, size_t from, const json& value,
                 const std::string& pathText) {
  json* v = &root;
  for (size_t i = from; i < props.size(); ++i) {
    if (props[i] == "count" && v->is_array()) fail(pathText, "a list's count cannot be set");
    v = step(*v, props[i], pathText);
  }
  *v = value;
}

host::Component* ScriptProperties::component(host::Object& o, const std::string& typeName) const {
  // `hinge#1` splits into `hinge` and 1, and the count drops on matching names only, so the second
  // hinge is returned.
  auto [name, k] = splitNumbered(typeName);
  for (auto& c : o.components())
    if (name == c->typeName() && k-- == 0) return c.get();
  return nullptr;
}

// The component visits its own fields, so derived values do not appear in this result.
json ScriptProperties::fieldsOf(host::Component& c) {
  JsonFieldReader reader([this](const host::RefBase& r) { return objects_.handleName(r); });
  c.fields(reader);
  return reader.result();
}

json ScriptProperties::readField(host::Component& c, const std::string& field,
                                 const ScriptPath& path) {
  // Asked first, so a derived value hides a listed field of the same name.
  if (const ScriptDerived* d = findDerived(c.typeName(), field)) return d->get(c, objects_);
  JsonFieldFinder finder(field,
                           [this](const host::RefBase& r) { return objects_.handleName(r); });
  c.fields(finder);
  if (!finder.found()) fail(path.text, std::string(c.typeName()) + " has no field '" + field + "'");
  return finder.value();
}

// The path must have at least one property, because the first is used without a check.
json ScriptProperties::read(host::Object* o, const ScriptPath& path) {
  const auto& props = path.props;
  // Answered before the null check, since a missing object is a valid result here and an error for
  // other properties.
  if (props.size() == 1 && props[0] == "exists") return json(o != nullptr);
  if (!o) fail(path.text, "no such object");
  if (const ScriptObjectProperty* p = findObjectProperty(props[0]))
    return scriptDescend(p->get(*o, objects_), props, 1, path.text);
  host::Component* c = component(*o, props[0]);
  // Likewise asked before a missing component becomes an error.
  if (props.size() == 2 && props[1] == "exists") return json(c != nullptr);
  if (!c) fail(path.text, "'" + o->name() + "' has no " + props[0]);
  if (props.size() == 1) return fieldsOf(*c);
  return scriptDescend(readField(*c, props[1], path), props, 2, path.text);
}

// `onlyItem` goes to the field writer alone; a derived setter gets the whole value and no item.
void ScriptProperties::writeField(host::Component& c, const std::string& field, const json& value,
                                  const ScriptPath& path, std::optional<size_t> onlyItem) {
  if (const ScriptDerived* d = findDerived(c.typeName(), field)) {
    if (!d->set) fail(path.text, "cannot be set");
    d->set(c, value, objects_);
    return;
  }
  JsonFieldWriter writer(
      field, value, world_.assets(),
      [this](host::HandleField& h, const json& v) { objects_.assignHandle(h, v); }, onlyItem);
  c.fields(writer);
  // The visit itself does not fail on an unknown field, so the writer is asked afterwards whether
  // it met one.
  if (!writer.wrote()) fail(path.text, std::string(c.typeName()) + " has no field '" + field + "'");
}

// Like `read`, this needs a path with at least one property.
void ScriptProperties::write(host::Object* o, const ScriptPath& path, const json& value) {
  const auto& props = path.props;
  if (!o) fail(path.text, "no such object");
  try {
    if (const ScriptObjectProperty* p = findObjectProperty(props[0])) {
      if (!p->set) fail(path.text, "cannot be set");
      // Setting `position.x` to 4 on an object at (1, 2, 3) reads [1, 2, 3], patches it to [4, 2,
      // 3] and sets all three.
      json whole = props.size() > 1 ? p->get(*o, objects_) : value;
      if (props.size() > 1) scriptPatch(whole, props, 1, value, path.text);
      p->set(*o, whole);
      return;
    }
    host::Component* c = component(*o, props[0]);
    if (!c) fail(path.text, "'" + o->name() + "' has no " + props[0]);
    if (props.size() < 2) fail(path.text, "set one field of the " + props[0]);
    // The same read and patch as for object properties, one level deeper.
    json whole = props.size() > 2 ? readField(*c, props[1], path) : value;
    std::optional<size_t> item;
    if (props.size() > 2) {
      scriptPatch(whole, props, 2, value, path.text);
      // Only a numbered part gives an item: `2` in a list passes 2 on, while a letter such as `x`
      // leaves it empty and the whole value is written.
      if (whole.is_array() && std::isdigit(static_cast<unsigned char>(props[2][0])))
        item = std::stoul(props[2]);  // scriptPatch has checked it is an item of the list
    }
    writeField(*c, props[1], whole, path, item);
  } catch (const InputError& e) {
    std::string what = e.what();
    // Errors from the setters and the field writer lack the path, so it is put in front; those
    // from `fail` already have it and pass through unchanged.
    if (what.rfind("'" + path.text + "'", 0) == 0) throw;
    fail(path.text, what);
  }
}

}  // namespace app
