#pragma once
#include <functional>
#include <nlohmann/json.hpp>

#include "host/core/Fields.h"

namespace app {

/// Reads every field a component lists into one JSON object {name: value}. Vectors and colours
/// become arrays, lists arrays of their items, pictures, clips and materials their names, and
/// handles whatever `handleName` makes of them (an object's name or null).
class JsonFieldReader : public host::Fields {
 public:
  using HandleName = std::function<nlohmann::ordered_json(const host::RefBase&)>;
  explicit JsonFieldReader(HandleName handleName) : handleName_(std::move(handleName)) {}

  const nlohmann::ordered_json& result() const { return out_; }

  bool field(const char* name, bool& v) override { return put(name, v); }
  bool field(const char* name, int& v, const host::Range&) override { return put(name, v); }
  bool field(const char* name, float& v, const host::Range&) override;
  bool field(const char* name, std::string& v) override { return put(name, v); }
  bool field(const char* name, host::Vec2& v, const host::Range&) override;
  bool field(const char* name, host::Vec3& v, const host::Range&) override;
  bool field(const char* name, host::Color& v, const host::Range&) override;
  bool field(const char* name, host::HandleField& v) override {
    return put(name, handleName_(v.ref));
  }
  bool field(const char* name, const host::Sprite*& v) override;
  bool field(const char* name, const host::AudioClip*& v) override;
  bool field(const char* name, const host::Material*& v) override;
  bool list(const char* name, host::ListField& items) override;

 private:
  // Items of a list arrive with an empty name; they are appended. Returns false: a reader
  // stores nothing.
  bool put(const char* name, nlohmann::ordered_json v);

  HandleName handleName_;
  nlohmann::ordered_json out_ = nlohmann::ordered_json::object();
  nlohmann::ordered_json items_ = nlohmann::ordered_json::array();
};

/// Finds one field by name and reads it; `found()` says whether the component lists it.
class JsonFieldFinder : public JsonFieldReader {
 public:
  JsonFieldFinder(std::string name, HandleName handleName)
      : JsonFieldReader(std::move(handleName)), name_(std::move(name)) {}
  bool found() const { return result().contains(name_); }
  nlohmann::ordered_json value() const {
    return found() ? result()[name_] : nlohmann::ordered_json();
  }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

}  // namespace app
