/*
 * Gives the parts and components of copies their places against a template, writes handles in
 * terms of those places, and turns the bytes of a binary snapshot back into flat records. A
 * template is listed first; each copy is then walked beside that list, and handles name a part by
 * its place rather than by address. Decoding goes once through the bytes, with the text and kind
 * tables ahead of the sections that refer to them by index. Field records and follow handles point
 * into the input, so the snapshot's bytes have to outlive the decoded records. Bad input is
 * reported by throwing InputError.
 */
#include "app/save/SnapshotForm.h"

#include <cstring>

#include "app/codec/InputError.h"
#include "app/codec/ValueRanges.h"
#include "app/save/ScenePlaces.h"
#include "host/core/Object.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"
#include "host/physics/Physics.h"

namespace app::snapshot_form {

using host::Object;

void fail(const std::string& what) { throw InputError(what); }

// Runs checkedNumber for its check alone and drops the result; the message it throws is passed on
// with the field's name in front.
void checked(double v, const host::Range& range, const char* name) {
  try {
    checkedNumber(v, range);
  } catch (const InputError& e) {
    fail(std::string("'") + name + "' " + e.what());
  }
}

void checked(host::Vec3 v, const host::Range& range, const char* name) {
  for (float part : {v.x, v.y, v.z}) checked(part, range, name);
}

// With a collider, a body and a second collider on one object, the second collider gives 1. The
// class together with this count identifies a component within its object, and sameInTemplate()
// turns the pair back into a component.
size_t sameClassBefore(const host::Component& c) {
  size_t k = 0;
  for (const auto& other : c.object().components()) {
    if (other.get() == &c) break;
    if (sameClass(*other, c)) ++k;
  }
  return k;
}

// k counts down on components of the same class only, because && skips the decrement for others.
// With k = 1 the first match lowers it to 0 and the second is returned; fewer matches than that
// give null.
host::Component* sameInTemplate(const Object& original, const host::Component& c, size_t k) {
  for (const auto& other : original.components())
    if (sameClass(*other, c) && k-- == 0) return other.get();
  return nullptr;
}

// After this, place is the inverse of order: the part at order[3] has place 3.
void gatherTemplate(Object& from, TemplateParts& out) {
  gather(from, out.order);
  for (size_t i = 0; i < out.order.size(); ++i)
    out.place[out.order[i]] = static_cast<std::uint32_t>(i);
}

namespace {

// Depth first, as gather() goes: a part's original is found under its parent's.
void placePart(Object& o, Object* original, const TemplateParts& from, CopyParts& out) {
  // The three lists run in parallel: one index means the same part in each.
  out.parts.push_back(&o);
  out.originals.push_back(original);
  // A part without an original gets the number just past the template's last place: 5 for a
  // template whose parts are 0 to 4.
  out.places.push_back(original ? from.place.at(original)
                                : static_cast<std::uint32_t>(from.order.size()));
  for (const auto& ch : o.children()) {
    Object* c = ch.get();
    if (!c) continue;
    // Stays null below a part that has no original, so everything hanging from such a part is
    // marked as new too.
    Object* theirs = nullptr;
    if (original) {
      // The part it was copied from, when that still hangs where this one does; else the one
      // of its name.
      Object* made = c->madeFrom();
      // The name test sends a renamed part to the lookup by its present name, where sameNameBefore
      // tells siblings of one name apart.
      theirs = made && made->parent() == original && c->name() == made->name()
                   ? made
                   : childNamed(*original, c->name(), sameNameBefore(*c));
    }
    placePart(*c, theirs, from, out);
  }
}

}  // namespace

// The copy's root is paired with the template's root whatever their names are, so the template
// must have been gathered first: order[0] has to exist.
void placeParts(Object& copy, const TemplateParts& from, CopyParts& out) {
  out.parts.clear();
  out.originals.clear();
  out.places.clear();
  size_t parts = from.order.size() + 1;  // most copies have their template's parts
  out.parts.reserve(parts);
  out.originals.reserve(parts);
  out.places.reserve(parts);
  placePart(copy, from.order[0], from, out);
}

// The parts are gathered on the first request and not again, so a later change to the template's
// parts does not show here. Each entry is held by pointer, which keeps the returned reference good
// while the map grows.
const TemplateParts& TemplatePartsCache::of(Object& from) {
  auto it = parts_.find(&from);
  if (it != parts_.end()) return *it->second;
  auto made = std::make_unique<TemplateParts>();
  gatherTemplate(from, *made);
  return *parts_.emplace(&from, std::move(made)).first->second;
}

// 0 stands for the object itself. Otherwise the kind is written one higher, followed by the count
// within its class: the second component of kind 3 becomes 4, 1.
void HandleWriter::componentRef(const host::Component* c, ByteWriter& out) {
  out.varint(c ? kindId(*c) + 1 : 0);
  if (c) out.varint(sameClassBefore(*c));
}

void HandleWriter::unknownCopy(ByteWriter& out) {
  out.byte(kInScene);
  out.varint(0);  // the empty path: nothing
  out.varint(0);
}

// Needs a handle that resolves, since the slot is used at once.
void HandleWriter::write(const host::RefBase& r, ByteWriter& out) {
  host::Slotted* s = r.resolveSlot();
  // A slot holds either an object or a component, and this answer decides which of the two casts
  // below is valid.
  bool isComponent = s->slots()->holdsComponent(s->slotIndex());
  host::Component* c = isComponent ? static_cast<host::Component*>(s) : nullptr;
  Object* o = c ? &c->object() : static_cast<Object*>(s);
  // While a template is read, a handle to one of its own parts takes the same form as a copy's
  // handle to itself. Other targets skip the search of the play and go on to the cases below.
  if (readingTemplate_) {
    if (auto it = readingTemplate_->place.find(o); it != readingTemplate_->place.end()) {
      out.byte(kSameCopy);
      out.varint(it->second);
      componentRef(c, out);
      return;
    }
  } else if (const Where* w = whereOf(*o)) {
    if (w->root == currentRoot_) {
      out.byte(kSameCopy);
    } else {
      out.byte(kInPlay);
      out.varint(w->root);
      pointsInto(w->root);
    }
    out.varint(w->place);
    componentRef(c, out);
    return;
  }
  if (o->isDestroyed() || o->root()->madeFrom()) {
    // The qualified name rules out any override, so a destroyed object, or a copy that is not
    // awake, is written as the empty handle.
    if (!o->isDestroyed() && o->root()->isAwake())
      unknownCopy(out);
    else
      HandleWriter::unknownCopy(out);
    return;
  }
  out.byte(kInScene);
  // Text ids are written one higher, which leaves 0 free for the empty path and, on the next line,
  // for a handle to the object itself.
  out.varint(textId(scene_->scenePath(*o)) + 1);
  out.varint(c ? textId(numbered(c->typeName(), sameClassBefore(*c))) + 1 : 0);
}

// The exact type is compared, so a class derived from Collider is left out. The order, by part and
// then by component, matters: ignored pairs refer to colliders by their index in this list.
void collidersOf(const std::vector<Object*>& parts, std::vector<host::Collider*>& out) {
  out.clear();
  for (Object* o : parts)
    for (const auto& c : o->components())
      if (&typeid(*c) == &typeid(host::Collider))
        out.push_back(static_cast<host::Collider*>(c.get()));
}

// Group 0 counts as no group, so colliders that share 0 do not make one; nor does an empty list.
bool oneGroup(const std::vector<host::Collider*>& colliders) {
  if (colliders.empty() || colliders[0]->collisionGroup() == 0) return false;
  for (const host::Collider* c : colliders)
    if (c->collisionGroup() != colliders[0]->collisionGroup()) return false;
  return true;
}

// Tests each pair once with the lower index first, so 10 colliders take 45 tests.
void ignoredPairs(host::World& world, const std::vector<Object*>& parts, IgnoredPairs& out) {
  std::vector<host::Collider*>& colliders = out.colliders;
  collidersOf(parts, colliders);
  out.pairs.clear();
  host::Physics& physics = world.physics();
  for (size_t a = 0; a < colliders.size(); ++a)
    for (size_t b = a + 1; b < colliders.size(); ++b)
      if (physics.isIgnored(colliders[a], colliders[b]))
        out.pairs.emplace_back(static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b));
}

// Follows the layout HandleWriter::write() produces and must change together with it. Only the
// shape is checked here, not whether the target exists.
void skipHandle(ByteReader& in) {
  std::uint8_t kind = in.byte();
  if (kind > kSameCopy) fail("a handle is not in the form the game writes");
  if (kind == kInScene) {
    in.varint();
    in.varint();
    return;
  }
  if (kind == kInPlay) in.varint();
  in.varint();
  if (in.varint() > 0) in.varint();
}

namespace {

// Bounds the recursion of skipValue(): lists at depths 0 to 7 are read, and one inside eight
// others is refused.
constexpr int kDeepestList = 8;

// Steps over one value, checking its shape.
void skipValue(ByteReader& in, int depth = 0) {
  // There is no default case: an unknown tag drops out of the switch to the failure at the end.
  switch (static_cast<ValueTag>(in.byte())) {
    case ValueTag::none:
    case ValueTag::no:
    case ValueTag::yes:
      return;
    case ValueTag::whole:
    case ValueTag::text:
      in.varint();
      return;
    case ValueTag::number:
      in.skip(4);
      return;
    case ValueTag::vec2:
      in.skip(8);
      return;
    case ValueTag::vec3:
      in.skip(12);
      return;
    case ValueTag::color:
      in.skip(16);
      return;
    case ValueTag::handle:
      skipHandle(in);
      return;
    case ValueTag::list: {
      if (depth >= kDeepestList) fail("the snapshot nests lists too deep");
      for (size_t n = in.count(); n > 0; --n) skipValue(in, depth + 1);
      return;
    }
  }
  fail("the snapshot holds a value of no kind the game writes");
}
// Reads the whole snapshot into records, checking its shape; the values themselves are checked
// as they are written into the copies.
class Decoder {
 public:
  Decoder(const std::uint8_t* data, size_t size, Decoded& out) : in_(data, size), d_(out) {}

  void run(int newest, size_t mostObjects) {
    // The length is tested first so that memcmp does not read past a short input.
    if (in_.left() < sizeof kMagic || std::memcmp(in_.position(), kMagic, sizeof kMagic) != 0)
      fail("this is not a Stickbox snapshot");
    in_.skip(sizeof kMagic);
    std::uint64_t version = in_.varint();
    if (version < 1 || version > static_cast<std::uint64_t>(newest))
      fail("the snapshot was taken by a newer version of the game (snapshot version " +
           std::to_string(version) + "; this game reads up to " + std::to_string(newest) + ")");
    version_ = version;
    for (size_t n = in_.count(); n > 0; --n) d_.texts.emplace_back(in_.text());
    for (size_t n = in_.count(); n > 0; --n) {
      Decoded::Kind& k = d_.kinds.emplace_back();
      k.type = in_.text();
      k.rope = k.type == "distance";
      for (size_t f = in_.count(); f > 0; --f) k.fields.emplace_back(in_.text());
    }
    worldState();
    size_t roots = in_.count();
    if (roots > mostObjects)
      fail("the snapshot holds " + std::to_string(roots) +
           " objects; the game brings back at most " + std::to_string(mostObjects));
    for (size_t r = 0; r < roots; ++r) root();
    if (!in_.atEnd()) fail("the snapshot goes on past its end");
  }

 private:
  std::uint32_t textId() {
    // The id is looked up at its full width before it is narrowed to 32 bits.
    std::uint64_t id = in_.varint();
    d_.text(id);
    return static_cast<std::uint32_t>(id);
  }

  void worldState() {
    d_.timeScale = in_.f32();
    d_.fixedDeltaTime = in_.f32();
    for (auto& s : d_.random) s = static_cast<std::uint32_t>(in_.varint());
    d_.hasCamera = in_.byte() != 0;
    if (d_.hasCamera) {
      d_.cameraAt = in_.vec3();
      d_.cameraSize = in_.f32();
    }
    d_.hasDisplay = in_.byte() != 0;
    if (d_.hasDisplay) {
      std::uint32_t kind = 0;
      for (const auto& k : d_.kinds)
        if (k.type != "display")
          ++kind;
        else
          break;
      if (kind == d_.kinds.size()) fail("the snapshot's world controller has no field names");
      fields(kind, d_.displayFirst, d_.displayCount);
    }
  }

  void fields(std::uint32_t kind, std::uint32_t& first, std::uint32_t& count) {
    const Decoded::Kind& k = d_.kinds[kind];
    first = static_cast<std::uint32_t>(d_.fields.size());
    // The 2 is the least a field can take: one byte for its index and one for its value's tag. The
    // 4 given for parts and components below is likewise their smallest size.
    count = static_cast<std::uint32_t>(in_.count(2));
    if (count > BinaryFieldWriter::kMostFields)
      fail("a component of the snapshot has too many fields");
    for (std::uint32_t i = 0; i < count; ++i) {
      std::uint64_t field = in_.varint();
      if (field >= k.fields.size()) fail("a field of the snapshot has no name");
      const std::uint8_t* at = in_.position();
      skipValue(in_);
      // The record borrows the name from the kind table, so d_.kinds must not change once fields
      // are being read.
      d_.fields.push_back({k.fields[field].c_str(), at, in_.position()});
    }
  }

  void root() {
    Decoded::Root& r = d_.roots.emplace_back();
    r.from = textId();
    if (version_ >= 2) r.id = in_.varint();  // version 1 kept no ids
    r.destroys = in_.byte() != 0;
    r.destroyIn = r.destroys ? in_.f64() : 0;
    // A root with no delay is checked as 0, so the range has to include 0.
    checked(r.destroyIn, kDelayRange, "destroyIn");
    r.firstPart = static_cast<std::uint32_t>(d_.parts.size());
    r.partCount = static_cast<std::uint32_t>(in_.count(4));
    if (r.partCount == 0) fail("an object has no parts");
    for (std::uint32_t i = 0; i < r.partCount; ++i) part();
    r.firstIgnore = static_cast<std::uint32_t>(d_.ignores.size());
    ignores();
    r.ignoreCount = static_cast<std::uint32_t>(d_.ignores.size()) - r.firstIgnore;
  }

  void ignores() {
    std::uint8_t form = in_.byte();
    if (form == kPairList) {
      for (size_t n = in_.count(2); n > 0; --n) {
        // Read into a local first, because the order in which two arguments of one call are
        // evaluated is not fixed.
        std::uint32_t a = static_cast<std::uint32_t>(in_.varint());
        d_.ignores.emplace_back(a, static_cast<std::uint32_t>(in_.varint()));
      }
      return;
    }
    if (form != kPairBits) fail("the snapshot's colliders are not in the form the game writes");
    size_t n = in_.varint();
    if (n > 4096) fail("an object of the snapshot has too many colliders");
    // One bit for each unordered pair: 5 colliders have 10 pairs, which take 2 bytes. The limit of
    // 4096 colliders keeps this to about a megabyte.
    size_t bits = n * (n - (n > 0)) / 2;
    const std::uint8_t* set = in_.skip((bits + 7) / 8);
    for (std::uint32_t a = 0; a < n; ++a)
      for (std::uint32_t b = a + 1; b < n; ++b) {
        size_t bit = pairBit(a, b, n);
        if (set[bit / 8] & (1u << (bit % 8))) d_.ignores.emplace_back(a, b);
      }
  }

  void part() {
    Decoded::Part& p = d_.parts.emplace_back();
    p.place = static_cast<std::uint32_t>(in_.varint());
    p.flags = in_.byte();
    p.name = p.flags & kRenamed ? textId() : kNone;
    p.tag = p.flags & kRetagged ? textId() : kNone;
    p.poseMask = static_cast<std::uint32_t>(in_.varint());
    if (p.poseMask >= 1u << 9) fail("a part of the snapshot is not in the form the game writes");
    // The values are packed in bit order, not stored at their bit's index: a mask with bits 0 and
    // 8 set reads two floats, into pose[0] and pose[1]. The mask must be kept to tell which is
    // which.
    for (int i = 0, k = 0; i < 9; ++i)
      if (p.poseMask & (1u << i)) p.pose[k++] = in_.f32();
    if (p.flags & kFollows) {
      // Only the start of the handle is kept; skipHandle() checks its shape and moves on to the
      // offset.
      p.follow = in_.position();
      skipHandle(in_);
      p.followOffset = in_.vec2();
    }
    p.firstComp = static_cast<std::uint32_t>(d_.comps.size());
    p.compCount = static_cast<std::uint32_t>(in_.count(4));
    for (std::uint32_t i = 0; i < p.compCount; ++i) {
      Decoded::Comp& c = d_.comps.emplace_back();
      std::uint64_t kind = in_.varint();
      if (kind >= d_.kinds.size()) fail("a component of the snapshot is of no kind it names");
      c.kind = static_cast<std::uint32_t>(kind);
      c.same = static_cast<std::uint32_t>(in_.varint());
      c.flags = in_.byte();
      std::uint32_t first, count;
      fields(c.kind, first, count);
      d_.comps.back().firstField = first;
      d_.comps.back().fieldCount = count;
    }
  }

  ByteReader in_;
  Decoded& d_;
  std::uint64_t version_ = 1;
};

}  // namespace

// Records are appended without clearing, so out should start empty; after a failure it holds
// whatever was read up to that point.
void decode(const std::uint8_t* data, size_t size, int newestVersion, size_t mostObjects,
            Decoded& out) {
  Decoder(data, size, out).run(newestVersion, mostObjects);
}

}  // namespace app::snapshot_form
