#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "host/Fields.h"

namespace host {
class Assets;
}

namespace app {

/// Writes one field, found by name, from a JSON value shaped the way ScriptFieldReader reads
/// it. The write happens inside the visit, so components that apply a changed field as they
/// list it (a body's velocity, a collider's enabled flag) see it. Throws ScriptError when the
/// value does not fit the field.
class ScriptFieldWriter : public host::Fields {
 public:
  using AssignHandle = std::function<void(host::RefBase&, const nlohmann::ordered_json&)>;
  ScriptFieldWriter(std::string name, nlohmann::ordered_json value, const host::Assets& assets,
                    AssignHandle assignHandle)
      : name_(std::move(name)),
        value_(std::move(value)),
        assets_(assets),
        assignHandle_(std::move(assignHandle)) {}

  bool wrote() const { return wrote_; }

  void field(const char* name, bool& v) override;
  void field(const char* name, int& v) override;
  void field(const char* name, float& v) override;
  void field(const char* name, std::string& v) override;
  void field(const char* name, host::Vec2& v) override;
  void field(const char* name, host::Vec3& v) override;
  void field(const char* name, host::Color& v) override;
  void field(const char* name, host::RefBase& v) override;
  void field(const char* name, const host::Sprite*& v) override;
  void field(const char* name, const host::AudioClip*& v) override;
  void field(const char* name, const host::Material*& v) override;
  void list(const char* name, host::ListField& items) override;

 private:
  bool mine(const char* name);
  float number(const nlohmann::ordered_json& v) const;
  std::vector<float> numbers(size_t least, size_t most) const;
  std::string text() const;
  std::string fieldLabel() const;

  std::string name_;
  nlohmann::ordered_json value_;
  const host::Assets& assets_;
  AssignHandle assignHandle_;
  bool wrote_ = false;
};

}  // namespace app
