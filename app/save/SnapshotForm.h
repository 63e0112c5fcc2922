#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/codec/BinaryFields.h"
#include "host/core/Fields.h"
#include "host/core/Vec.h"

namespace host {
class Object;
class World;
}  // namespace host

namespace app {

/// How a compact snapshot is laid out, and the records it is read into: what taking one,
/// bringing one back and keeping the copies that already stand as it has them share.
namespace snapshot_form {

inline constexpr char kMagic[4] = {'S', 'B', 'S', 'N'};

// Flags of a part and of a component.
inline constexpr std::uint8_t kActive = 1, kFollows = 2, kRenamed = 4, kRetagged = 8;
inline constexpr std::uint8_t kBehaviour = 1, kEnabled = 2, kStarted = 4;
// How a handle names what it points at.
inline constexpr std::uint8_t kInPlay = 0, kInScene = 1, kSameCopy = 2;
// How a copy's colliders that ignore each other are written.
inline constexpr std::uint8_t kPairList = 0, kPairBits = 1;
inline constexpr std::uint32_t kNone = ~0u;

/// The bit of the pair a < b among n colliders.
inline size_t pairBit(size_t a, size_t b, size_t n) {
  return a * (2 * n - a - 1) / 2 + (b - a - 1);
}

[[noreturn]] void fail(const std::string& what);
/// Every number a snapshot brings goes through checkedNumber, with the range `set` has for it.
void checked(double v, const host::Range& range, const char* name);
void checked(host::Vec3 v, const host::Range& range, const char* name);

/// Every part of a template, depth first, by its place in that order.
struct TemplateParts {
  std::vector<host::Object*> order;
  std::unordered_map<const host::Object*, std::uint32_t> place;
};
void gatherTemplate(host::Object& from, TemplateParts& out);

/// The parts of a copy, depth first, each with its template's own part: the one of the same
/// name among its siblings, or null where the template has none (nothing makes such a part in
/// play), whose place is then one past the template's last.
struct CopyParts {
  std::vector<host::Object*> parts, originals;
  std::vector<std::uint32_t> places;
};
void placeParts(host::Object& copy, const TemplateParts& from, CopyParts& out);

/// Steps over a handle as the snapshot writes it, checking its form.
void skipHandle(ByteReader& in);

/// Pairs of these colliders (by their place in the list) that ignore each other, a < b.
std::vector<std::pair<std::uint32_t, std::uint32_t>> ignoredPairs(
    host::World& world, const std::vector<host::Object*>& parts);

/// A snapshot read into records that point into its bytes; every count is bounded by the bytes
/// left, so a damaged one cannot ask for more than it holds.
struct Decoded {
  struct Kind {
    std::string type;
    std::vector<std::string> fields;
    bool rope = false;  ///< a rope keeps its length
  };
  struct Comp {
    std::uint32_t kind, same;
    std::uint8_t flags;
    std::uint32_t firstField, fieldCount;
  };
  struct Part {
    std::uint32_t place, name, tag;
    std::uint8_t flags;
    std::uint32_t poseMask;
    float pose[9];  ///< the numbers of the mask, in its order
    const std::uint8_t* follow = nullptr;
    host::Vec2 followOffset;
    std::uint32_t firstComp, compCount;
  };
  struct Root {
    std::uint32_t from;
    std::uint64_t id = 0;  ///< the copy's creation index when it was taken; 0 when not known
    bool destroys;
    double destroyIn;
    std::uint32_t firstPart, partCount, firstIgnore, ignoreCount;
  };

  std::vector<std::string> texts;
  std::vector<Kind> kinds;
  std::vector<SavedField> fields;
  std::vector<Comp> comps;
  std::vector<Part> parts;
  std::vector<Root> roots;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> ignores;
  float timeScale = 1, fixedDeltaTime = 0.02f;
  std::array<std::uint32_t, 4> random{};
  bool hasCamera = false, hasDisplay = false;
  host::Vec3 cameraAt;
  float cameraSize = 5;
  std::uint32_t displayFirst = 0, displayCount = 0;

  const std::string& text(std::uint64_t id) const {
    if (id >= texts.size()) fail("the snapshot names a text it does not hold");
    return texts[id];
  }
};

/// Reads a whole snapshot into records, checking its shape (throws InputError); the values
/// themselves are checked as they are written into the copies.
void decode(const std::uint8_t* data, size_t size, int newestVersion, size_t mostObjects,
            Decoded& out);

}  // namespace snapshot_form
}  // namespace app
