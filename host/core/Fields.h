#pragma once
#include <limits>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "host/core/Ref.h"
#include "host/core/Vec.h"

namespace host {

struct Sprite;
struct AudioClip;
struct Material;

class Fields;

/// The numbers a field takes, for each part of a vector or colour alike. A writer refuses any
/// other number, and any that does not fit the field's type (a float must be finite, an int
/// whole and within int); readers and copies ignore it.
struct Range {
  double min = -std::numeric_limits<double>::infinity();
  double max = std::numeric_limits<double>::infinity();
  bool aboveMin = false;  ///< min itself is refused

  static constexpr Range any() { return {}; }
  static constexpr Range atLeast(double lo) { return {lo, Range{}.max, false}; }
  static constexpr Range above(double lo) { return {lo, Range{}.max, true}; }
  static constexpr Range between(double lo, double hi) { return {lo, hi, false}; }
  /// Colour channels and other fractions.
  static constexpr Range unit() { return {0, 1, false}; }
  constexpr bool holds(double v) const { return (aboveMin ? v > min : v >= min) && v <= max; }
};

/// What a handle field may point at: an object, or a component of one class. A writer stores
/// nothing else in it, whatever it held before.
struct HandleType {
  /// Null for a handle to an object; else whether a component is of the handle's class.
  bool (*holds)(const Component&) = nullptr;
  /// The component class, for messages; null for an object.
  const std::type_info* type = nullptr;
};

template <class T>
HandleType handleTypeOf() {
  if constexpr (std::is_same_v<T, Object>)
    return {};
  else
    return {[](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }, &typeid(T)};
}

/// A handle seen through the visitor, with what it may hold.
struct HandleField {
  RefBase& ref;
  HandleType type;
};

/// A list field seen through the visitor: its length and each element in turn.
class ListField {
 public:
  virtual ~ListField() = default;
  virtual size_t size() const = 0;
  /// Visits item i; true when the visitor stored a value in it.
  virtual bool visit(Fields& f, size_t i) = 0;
  virtual void resize(size_t n) = 0;
};

/// What a visit of one field did: `stored` when the visitor wrote a value into it. A component
/// whose live state must follow the field says so where it lists it:
///   f("mass", mass, Range::above(0)).onWrite([&] { setMass(mass); });
/// so that a write takes effect at once, and reading or copying changes nothing.
struct Written {
  bool stored = false;
  template <class Apply>
  void onWrite(Apply&& apply) const {
    if (stored) apply();
  }
};

/// Numbers, and vectors and colours of them: the fields that take a Range.
template <class T>
constexpr bool takesRange =
    std::is_same_v<T, int> || std::is_same_v<T, float> || std::is_same_v<T, Vec2> ||
    std::is_same_v<T, Vec3> || std::is_same_v<T, Color>;

/// The one list of a component's fields, by the names the game rules use. Copying a template,
/// the scripted driver's dump/set and the inspector all walk it:
///   void fields(Fields& f) override { f("press", press); f("father", father); }
/// Each field() returns true when it stored a value in the field.
class Fields {
 public:
  virtual ~Fields() = default;
  virtual bool field(const char* name, bool& v) = 0;
  virtual bool field(const char* name, int& v, const Range& r) = 0;
  virtual bool field(const char* name, float& v, const Range& r) = 0;
  virtual bool field(const char* name, std::string& v) = 0;
  virtual bool field(const char* name, Vec2& v, const Range& r) = 0;
  virtual bool field(const char* name, Vec3& v, const Range& r) = 0;
  virtual bool field(const char* name, Color& v, const Range& r) = 0;
  virtual bool field(const char* name, HandleField& v) = 0;
  virtual bool field(const char* name, const Sprite*& v) = 0;
  virtual bool field(const char* name, const AudioClip*& v) = 0;
  virtual bool field(const char* name, const Material*& v) = 0;
  virtual bool list(const char* name, ListField& items) = 0;

  template <class T>
  Written operator()(const char* name, T& v) {
    if constexpr (std::is_same_v<T, Color>)
      return {field(name, v, Range::unit())};
    else if constexpr (takesRange<T>)
      return {field(name, v, Range{})};
    else
      return {field(name, v)};
  }
  template <class T>
  requires(takesRange<T>) Written operator()(const char* name, T& v, const Range& r) {
    return {field(name, v, r)};
  }
  template <class T>
  Written operator()(const char* name, Ref<T>& v) {
    HandleField h{v, handleTypeOf<T>()};
    return {field(name, h)};
  }
  template <class T, class... Rule>
  Written operator()(const char* name, std::vector<T>& v, const Rule&... rule) {
    VectorField<T, Rule...> items(v, rule...);
    return {list(name, items)};
  }
  // Enums travel as ints, and say which ints they take.
  template <class E>
  requires std::is_enum_v<E> Written operator()(const char* name, E& v, const Range& r) {
    int i = static_cast<int>(v);
    bool stored = field(name, i, r);
    if (stored) v = static_cast<E>(i);
    return {stored};
  }
  template <class E>
  requires std::is_enum_v<E> Written operator()(const char* name, E& v) = delete;

 private:
  template <class T, class... Rule>
  class VectorField : public ListField {
   public:
    VectorField(std::vector<T>& v, const Rule&... rule) : v_(v), rule_(rule...) {}
    size_t size() const override { return v_.size(); }
    bool visit(Fields& f, size_t i) override {
      return std::apply([&](const Rule&... r) { return f("", v_[i], r...).stored; }, rule_);
    }
    void resize(size_t n) override { v_.resize(n); }

   private:
    std::vector<T>& v_;
    std::tuple<Rule...> rule_;
  };
};

/// Walks fields without doing anything; derive and override what you need.
class FieldsAdapter : public Fields {
 public:
  bool field(const char*, bool&) override { return false; }
  bool field(const char*, int&, const Range&) override { return false; }
  bool field(const char*, float&, const Range&) override { return false; }
  bool field(const char*, std::string&) override { return false; }
  bool field(const char*, Vec2&, const Range&) override { return false; }
  bool field(const char*, Vec3&, const Range&) override { return false; }
  bool field(const char*, Color&, const Range&) override { return false; }
  bool field(const char*, HandleField&) override { return false; }
  bool field(const char*, const Sprite*&) override { return false; }
  bool field(const char*, const AudioClip*&) override { return false; }
  bool field(const char*, const Material*&) override { return false; }
  bool list(const char*, ListField& items) override {
    bool stored = false;
    for (size_t i = 0; i < items.size(); ++i) stored = items.visit(*this, i) || stored;
    return stored;
  }
};

}  // namespace host
