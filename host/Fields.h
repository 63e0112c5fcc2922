#pragma once
#include <string>
#include <type_traits>
#include <vector>

#include "host/Ref.h"
#include "host/Vec.h"

namespace host {

struct Sprite;
struct AudioClip;
struct Material;

class Fields;

/// A list field seen through the visitor: its length and each element in turn.
class ListField {
 public:
  virtual ~ListField() = default;
  virtual size_t size() const = 0;
  virtual void visit(Fields& f, size_t i) = 0;
  virtual void resize(size_t n) = 0;
};

/// The one list of a component's fields, by the names the game rules use. Copying a template,
/// the scripted driver's dump/set and the inspector all walk it:
///   void fields(Fields& f) override { f("press", press); f("father", father); }
class Fields {
 public:
  virtual ~Fields() = default;
  virtual void field(const char* name, bool& v) = 0;
  virtual void field(const char* name, int& v) = 0;
  virtual void field(const char* name, float& v) = 0;
  virtual void field(const char* name, std::string& v) = 0;
  virtual void field(const char* name, Vec2& v) = 0;
  virtual void field(const char* name, Vec3& v) = 0;
  virtual void field(const char* name, Color& v) = 0;
  virtual void field(const char* name, RefBase& v) = 0;
  virtual void field(const char* name, const Sprite*& v) = 0;
  virtual void field(const char* name, const AudioClip*& v) = 0;
  virtual void field(const char* name, const Material*& v) = 0;
  virtual void list(const char* name, ListField& items) = 0;

  template <class T>
  void operator()(const char* name, T& v) {
    field(name, v);
  }
  template <class T>
  void operator()(const char* name, std::vector<T>& v) {
    VectorField<T> items(v);
    list(name, items);
  }
  // Enums travel as ints.
  template <class E>
  requires std::is_enum_v<E>
  void operator()(const char* name, E& v) {
    int i = static_cast<int>(v);
    field(name, i);
    v = static_cast<E>(i);
  }

 private:
  template <class T>
  class VectorField : public ListField {
   public:
    explicit VectorField(std::vector<T>& v) : v_(v) {}
    size_t size() const override { return v_.size(); }
    void visit(Fields& f, size_t i) override { f("", v_[i]); }
    void resize(size_t n) override { v_.resize(n); }

   private:
    std::vector<T>& v_;
  };
};

/// Walks fields without doing anything; derive and override what you need.
class FieldsAdapter : public Fields {
 public:
  void field(const char*, bool&) override {}
  void field(const char*, int&) override {}
  void field(const char*, float&) override {}
  void field(const char*, std::string&) override {}
  void field(const char*, Vec2&) override {}
  void field(const char*, Vec3&) override {}
  void field(const char*, Color&) override {}
  void field(const char*, RefBase&) override {}
  void field(const char*, const Sprite*&) override {}
  void field(const char*, const AudioClip*&) override {}
  void field(const char*, const Material*&) override {}
  void list(const char*, ListField& items) override {
    for (size_t i = 0; i < items.size(); ++i) items.visit(*this, i);
  }
};

}  // namespace host
