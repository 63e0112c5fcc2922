/*
 * Checks numbers before they become the game's floats. The JSON overload refuses what is not a
 * number and passes the rest to the double one, which checks that it fits a float, then the range;
 * checkedScale() adds a smallest size for each part.
 */
#include "app/codec/ValueRanges.h"

#include <cmath>
#include <limits>

#include "app/codec/InputError.h"
#include "app/codec/JsonFieldWriter.h"
#include "app/codec/JsonValue.h"

namespace app {

using json = nlohmann::ordered_json;

namespace {
std::string shown(double v) {
  if (std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max())
    return jsonText(floatJson(static_cast<float>(v)));
  return jsonText(json(v));
}
}  // namespace

float checkedNumber(double d, const host::Range& r) {
  // Comes before the casts below, since converting a double beyond float's largest value is
  // undefined.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
    bool bounded = std::isfinite(r.min) || std::isfinite(r.max);
    throw InputError("takes a number that fits a float" +
                     (bounded ? ", " + describeRange(r) : std::string()) + ", not " + shown(d));
  }
  if (!r.holds(static_cast<float>(d)))
    throw InputError("takes numbers " + describeRange(r) + ", not " + shown(d));
  return static_cast<float>(d);
}

float checkedNumber(const json& v, const host::Range& r) {
  if (!v.is_number()) throw InputError("takes a number, not " + jsonText(v));
  return checkedNumber(v.get<double>(), r);
}

host::Vec3 checkedScale(host::Vec3 s) {
  for (float part : {s.x, s.y, s.z}) {
    // Goes first, since a NaN would get past the comparison below.
    checkedNumber(part, kScaleRange);
    // 0.001f passes, being slightly above 0.001 as a double, and so does -0.5; 0 does not.
    if (std::fabs(part) < kSmallestScale)
      throw InputError("takes scales of at least 0.001 either way, not " +
                       jsonText(floatJson(part)));
  }
  return s;
}

}  // namespace app
