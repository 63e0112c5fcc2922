#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/codec/BinaryFields.h"
#include "app/save/ScenePlaces.h"
#include "host/core/Component.h"
#include "host/core/Fields.h"
#include "host/core/Vec.h"

namespace host {
class Collider;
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

/// Two components of one class. The game is one binary with one type_info a class, so the
/// addresses tell classes apart without the name compare that typeid equality falls back to.
inline bool sameClass(const host::Component& a, const host::Component& b) {
  return &typeid(a) == &typeid(b);
}
/// Which of the components of its class on its object a component is.
size_t sameClassBefore(const host::Component& c);
/// The k-th component of c's class on a template's part, or null.
host::Component* sameInTemplate(const host::Object& original, const host::Component& c, size_t k);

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

/// Template parts, gathered once for each template.
class TemplatePartsCache {
 public:
  const TemplateParts& of(host::Object& from);

 private:
  std::unordered_map<const host::Object*, std::unique_ptr<TemplateParts>> parts_;
};

/// Writes handles as a snapshot does: a part of the same copy (or, reading a template, of the
/// template itself) by its place under the template, so that a handle a copy kept from its
/// template reads the same as the template's; a part of another copy in play by that copy and
/// its place; one of the scene's own objects by its path; a copy not in play (one that never
/// came to life) as none.
class HandleWriter {
 public:
  explicit HandleWriter(const Places& scene) : scene_(&scene) {}
  virtual ~HandleWriter() = default;
  void write(const host::RefBase& r, ByteWriter& out);

 protected:
  struct Where {
    std::uint32_t root, place;
  };
  /// Where a part of a copy in play stands, or null.
  virtual const Where* whereOf(const host::Object& o) const = 0;
  virtual std::uint32_t kindId(const host::Component& c) = 0;
  virtual std::uint32_t textId(std::string_view text) = 0;
  /// A part of a copy in play that whereOf() does not know.
  virtual void unknownCopy(ByteWriter& out);
  /// The handle being written points into another copy.
  virtual void pointsInto(std::uint32_t /*root*/) {}
  void componentRef(const host::Component* c, ByteWriter& out);

  const Places* scene_;
  const TemplateParts* readingTemplate_ = nullptr;
  std::uint32_t currentRoot_ = kNone;
};

/// The colliders of some parts, in order, and the pairs of them (by their place in that list,
/// a < b) that ignore each other.
struct IgnoredPairs {
  std::vector<host::Collider*> colliders;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
};
/// Fills `out` (kept between calls, so that its room is made once) for these parts.
void ignoredPairs(host::World& world, const std::vector<host::Object*>& parts, IgnoredPairs& out);
/// The colliders of these parts, in order.
void collidersOf(const std::vector<host::Object*>& parts, std::vector<host::Collider*>& out);
/// Whether all these colliders share one group, so that every pair of them ignores each other.
bool oneGroup(const std::vector<host::Collider*>& colliders);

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
