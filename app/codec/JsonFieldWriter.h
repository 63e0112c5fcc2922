#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "host/core/Fields.h"

namespace host {
class Assets;
}

namespace app {

/// Writes one field, found by name, from a JSON value shaped the way JsonFieldReader reads
/// it. The value is checked against the field's type and range before it is stored, and the
/// component applies it as it lists it (a body's mass, a collider's size reach the physics at
/// once). Throws InputError when the value does not fit the field.
class JsonFieldWriter : public host::Fields {
 public:
  using AssignHandle = std::function<void(host::HandleField&, const nlohmann::ordered_json&)>;
  /// `onlyItem`: of a list, write that item alone (the others keep what they hold).
  JsonFieldWriter(std::string name, nlohmann::ordered_json value, const host::Assets& assets,
                    AssignHandle assignHandle, std::optional<size_t> onlyItem = {})
      : name_(std::move(name)),
        value_(std::move(value)),
        assets_(assets),
        assignHandle_(std::move(assignHandle)),
        onlyItem_(onlyItem) {}

  bool wrote() const { return wrote_; }

  bool field(const char* name, bool& v) override;
  bool field(const char* name, int& v, const host::Range& r) override;
  bool field(const char* name, float& v, const host::Range& r) override;
  bool field(const char* name, std::string& v) override;
  bool field(const char* name, host::Vec2& v, const host::Range& r) override;
  bool field(const char* name, host::Vec3& v, const host::Range& r) override;
  bool field(const char* name, host::Color& v, const host::Range& r) override;
  bool field(const char* name, host::HandleField& v) override;
  bool field(const char* name, const host::Sprite*& v) override;
  bool field(const char* name, const host::AudioClip*& v) override;
  bool field(const char* name, const host::Material*& v) override;
  bool list(const char* name, host::ListField& items) override;

 private:
  bool mine(const char* name);
  float number(const nlohmann::ordered_json& v, const host::Range& r) const;
  std::vector<float> numbers(size_t least, size_t most, const host::Range& r) const;
  std::string text() const;
  std::string fieldLabel() const;

  std::string name_;
  nlohmann::ordered_json value_;
  const host::Assets& assets_;
  AssignHandle assignHandle_;
  std::optional<size_t> onlyItem_;
  bool wrote_ = false;
};

/// The numbers a range takes, in words: "from 0 to 1", "above 0", "at least 0".
std::string describeRange(const host::Range& r);

}  // namespace app
