/*
 * Pairs each copy in a decoded snapshot with a copy in play and keeps the pair only if the live
 * one proves equal, first in structure, then in its fields. Fields are compared as bytes: live and
 * template components are written in the snapshot's encoding and set against the saved values. The
 * order of passes matters: a handle is looked up as a copy and a place, so that table must be
 * filled from the copies that passed the structure check before a field is read. Dropping then
 * spreads along handles between copies. Index r means the same copy in the snapshot's roots, the
 * templates and the result.
 */
#include "app/save/KeptCopies.h"

#include <cstring>
#include <memory>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

#include "app/codec/ValueRanges.h"
#include "app/save/ScenePlaces.h"
#include "host/core/Behaviour.h"
#include "host/core/Object.h"
#include "host/core/World.h"
#include "host/physics/Joint.h"
#include "host/physics/Rigidbody.h"

namespace app {

using host::Component;
using host::Object;
using namespace snapshot_form;

namespace {

// Compares bits, not values: 0.0 and -0.0 count as different, and a NaN equals itself if its bits
// do.
bool sameBits(host::Vec3 a, host::Vec3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A body's speed as a snapshot writes it: its tag, then the numbers, each within the range the
// body takes.
void checkSpeed(const SavedField& f) {
  ByteReader in(f.value, static_cast<size_t>(f.end - f.value));
  bool linear = std::strcmp(f.name, "velocity") == 0;
  auto tag = static_cast<ValueTag>(in.byte());
  if (tag != (linear ? ValueTag::vec2 : ValueTag::number))
    fail(std::string("'") + f.name + "' is not in the form the game writes");
  double most = linear ? host::Rigidbody::kSpeedLimit : host::Rigidbody::kTurnLimit;
  for (int i = linear ? 2 : 1; i > 0; --i)
    checked(in.f32(), host::Range::between(-most, most), f.name);
}

// Serves for one search: run() moves the result out, so it may be called once. The arguments are
// held by reference and the stored callbacks capture this, so they must outlive it and it must not
// be moved.
class Finder : public HandleWriter {
 public:
  Finder(host::World& world, const Decoded& d, const Places& places,
         const std::vector<Object*>& templates)
      : HandleWriter(places),
        world_(world),
        d_(d),
        places_(places),
        templates_(templates),
        kept_(d.roots.size()) {
    for (std::uint32_t i = 0; i < d.texts.size(); ++i) textIds_.emplace(d.texts[i], i);
    for (std::uint32_t i = 0; i < d.kinds.size(); ++i) kindIds_.emplace(d.kinds[i].type, i);
    textId_ = [this](std::string_view s) { return textId(s); };
    writeHandle_ = [this](const host::RefBase& r, ByteWriter& out) { write(r, out); };
  }

  std::vector<KeptCopy> run() {
    candidates();
    for (std::uint32_t r = 0; r < kept_.size(); ++r)
      if (kept_[r].live && !sameShape(r)) drop(r);
    // Copies dropped by now have no parts and get no entry. One dropped later keeps its entries,
    // so handles into it are still noted in pointsInto_ and the loop below can act on them.
    for (std::uint32_t r = 0; r < kept_.size(); ++r)
      for (std::uint32_t i = 0; i < kept_[r].parts.size(); ++i)
        where_[kept_[r].parts[i]] = Where{r, d_.parts[d_.roots[r].firstPart + i].place};
    for (std::uint32_t r = 0; r < kept_.size(); ++r)
      if (kept_[r].live && !sameFields(r)) drop(r);
    // A handle into a copy built anew would point at the old one.
    for (bool dropped = true; dropped;) {
      // One pass is not enough: if copy 0 points into 1, 1 into 2, and only 2 is gone, the first
      // pass drops 1, the second drops 0 and the third finds nothing. Copies that point only at
      // each other stay.
      dropped = false;
      for (std::uint32_t r = 0; r < kept_.size(); ++r)
        for (std::uint32_t other : pointsInto_[r])
          if (kept_[r].live && !kept_[other].live) {
            drop(r);
            dropped = true;
          }
    }
    // Done after the last drop, because drop() empties the speeds and parts of a copy and nothing
    // of it should be checked or referenced here.
    for (KeptCopy& k : kept_) {
      for (const KeptCopy::Speed& s : k.speeds)
        for (size_t i = 0; i < s.names.size(); ++i)
          checkSpeed({s.names[i], s.values[i].data(), s.values[i].data() + s.values[i].size()});
      for (Object* o : k.parts) k.partRefs.emplace_back(o);
    }
    return std::move(kept_);
  }

 private:
  // Spans hold offsets into bytes rather than pointers, so they stay right while the buffer grows.
  struct Read {
    ByteWriter bytes;
    std::vector<FieldSpan> spans;
  };

  // By creation index under the same template; without indices (an older snapshot), the
  // copies of each template in the order they stand.
  void candidates() {
    std::unordered_map<std::uint64_t, Object*> byId;
    std::unordered_map<const Object*, std::vector<Object*>> inOrder;
    for (Object* o : places_.play) {
      byId.emplace(o->creationIndex(), o);
      inOrder[o->madeFrom()].push_back(o);
    }
    std::unordered_map<const Object*, size_t> nextOf;
    for (std::uint32_t r = 0; r < kept_.size(); ++r) {
      Object* from = templates_[r];
      Object* live = nullptr;
      // Index 0 means the snapshot has none. An index found under another template is no match,
      // and the copy is then built anew.
      if (d_.roots[r].id != 0) {
        auto it = byId.find(d_.roots[r].id);
        if (it != byId.end() && it->second->madeFrom() == from) live = it->second;
      } else if (auto it = inOrder.find(from); it != inOrder.end()) {
        // A cursor for each template, starting at 0: with three saved copies and two in play, the
        // first two are paired in order and the third gets null.
        size_t& next = nextOf[from];
        if (next < it->second.size()) live = it->second[next++];
      }
      kept_[r].live = live;
      // Every root gets its list here, matched or not, since drop() and the later passes index it
      // by r.
      pointsInto_.emplace_back();
    }
  }

  // A null live is what marks a copy as not kept; the rest is reset so that no half-filled result
  // from a failed check is returned.
  void drop(std::uint32_t r) {
    kept_[r] = KeptCopy{};
    pointsInto_[r].clear();
  }

  // Parts, names, tags, flags, scales and components as the snapshot has them; poses may
  // differ (the copy is moved); nothing follows, nothing waits to be destroyed, the copy's
  // joints are all built and join only its own bodies, and the same colliders ignore each
  // other.
  bool sameShape(std::uint32_t r) {
    KeptCopy& k = kept_[r];
    const Decoded::Root& root = d_.roots[r];
    if (root.destroys || world_.destroyDelayLeft(k.live) >= 0) return false;
    const TemplateParts& from = templateParts_.of(*templates_[r]);
    CopyParts copy;
    placeParts(*k.live, from, copy);
    // Equal counts make it valid to index both part lists with the same i below.
    if (copy.parts.size() != root.partCount) return false;
    // Sized by the template's places, with null where the copy has lost a part: places 0 and 2
    // left of three give {a, null, c}.
    k.byPlace.assign(from.order.size(), nullptr);
    for (std::uint32_t i = 0; i < root.partCount; ++i) {
      const Decoded::Part& p = d_.parts[root.firstPart + i];
      // A part without an original in the template has nothing to fall back on for values the
      // snapshot leaves out, so the copy is refused.
      if (copy.places[i] != p.place || !copy.originals[i]) return false;
      if (!samePart(*copy.parts[i], *copy.originals[i], p, k)) return false;
      k.byPlace[p.place] = copy.parts[i];
    }
    k.parts = std::move(copy.parts);
    originals_[r] = std::move(copy.originals);
    for (Object* o : k.parts)
      if (!ownJointsOnly(*o, *k.live)) return false;
    IgnoredPairs ignored;
    ignoredPairs(world_, k.parts, ignored);
    const auto& pairs = ignored.pairs;
    if (pairs.size() != root.ignoreCount) return false;
    // Compared position by position, so the same pairs listed in another order would count as a
    // difference.
    for (std::uint32_t i = 0; i < root.ignoreCount; ++i)
      if (pairs[i] != d_.ignores[root.firstIgnore + i]) return false;
    return true;
  }

  bool samePart(Object& o, const Object& original, const Decoded::Part& p, KeptCopy& k) {
    // kNone means the snapshot holds no text of its own here, and the template's name or tag is
    // the expected one.
    const std::string& name = p.name != kNone ? d_.text(p.name) : original.name();
    const std::string& tag = p.tag != kNone ? d_.text(p.tag) : original.tag();
    if (o.name() != name || o.tag() != tag || o.activeSelf() != ((p.flags & kActive) != 0))
      return false;
    // Only whether the part follows and its offset are compared here. Which leader it follows
    // waits for sameLeader(), as that handle needs where_ to be filled.
    if (((p.flags & kFollows) != 0) != (o.leader() != nullptr)) return false;
    host::Vec2 offset = o.followOffset();
    if (o.leader() && std::memcmp(&offset, &p.followOffset, sizeof offset) != 0) return false;
    float numbers[9];
    host::Vec3 base[3] = {original.localPosition(), original.localEuler(), original.localScale()};
    std::memcpy(numbers, base, sizeof numbers);
    // The nine numbers are position, turn and scale, three each. The saved pose holds just those
    // whose bit is set, packed together: mask 5 puts pose[0] into number 0 and pose[1] into number
    // 2, and the others stay the template's.
    for (int i = 0, n = 0; i < 9; ++i)
      if (p.poseMask & (1u << i)) numbers[i] = p.pose[n++];
    host::Vec3 saved[3];
    std::memcpy(saved, numbers, sizeof saved);
    // A different scale refuses the copy, while a different position or turn only marks it as
    // moved, to take the saved pose later.
    if (!sameBits(o.localScale(), saved[2])) return false;
    if (!sameBits(o.localPosition(), saved[0]) || !sameBits(o.localEuler(), saved[1]))
      k.moved = true;
    if (o.components().size() != p.compCount) return false;
    for (std::uint32_t j = 0; j < p.compCount; ++j) {
      const Decoded::Comp& c = d_.comps[p.firstComp + j];
      Component& have = *o.components()[j];
      const ClassInfo& cls = classOf(have);
      // A component is identified by its kind and by how many of the same class stand before it,
      // so two of one class on a part are not confused.
      if (cls.kind != c.kind || sameClassBefore(have) != c.same) return false;
      std::uint8_t flags = 0;
      if (cls.behaviour) {
        auto& b = static_cast<host::Behaviour&>(have);
        flags = kBehaviour | (b.enabled ? kEnabled : 0) | (b.hasStarted() ? kStarted : 0);
      }
      if (flags != c.flags) return false;
    }
    return true;
  }

  // What is asked of every component, once for each class.
  struct ClassInfo {
    std::uint32_t kind;  ///< the snapshot's kind of that name, or kNone
    bool behaviour;
  };
  // The name lookup and the cast run once for each class. The returned reference stays valid as
  // the map grows, because unordered_map does not move its elements.
  const ClassInfo& classOf(const Component& c) {
    auto it = classes_.find(&typeid(c));
    if (it != classes_.end()) return it->second;
    auto kind = kindIds_.find(c.typeName());
    ClassInfo info{kind == kindIds_.end() ? kNone : kind->second,
                   dynamic_cast<const host::Behaviour*>(&c) != nullptr};
    return classes_.emplace(&typeid(c), info).first->second;
  }

  // Joints torn since come back only with a copy built anew; a body held from outside the copy
  // (the finger's) is let go by building it anew too.
  // Bodies and joints are told apart by the order they come to life in, which costs less than
  // a cast of every component.
  static bool ownJointsOnly(Object& o, Object& root) {
    for (const auto& c : o.components()) {
      int order = c->awakeOrder();
      if (order == 2) {
        if (auto* j = dynamic_cast<host::Joint*>(c.get()); j && !j->isJoined()) return false;
      } else if (order == 0 && &typeid(*c) == &typeid(host::Rigidbody)) {
        b2Body* body = static_cast<host::Rigidbody&>(*c).body();
        // Box2D lists a joint on both bodies it connects, so joints owned by other objects are
        // seen here too. A far body with no Rigidbody behind it counts as outside the copy.
        for (b2JointEdge* e = body ? body->GetJointList() : nullptr; e; e = e->next) {
          auto* other = reinterpret_cast<host::Rigidbody*>(e->other->GetUserData().pointer);
          if (!other || other->object().root() != &root) return false;
        }
      }
    }
    return true;
  }

  const Where* whereOf(const Object& o) const override {
    auto it = where_.find(&o);
    return it == where_.end() ? nullptr : &it->second;
  }

  // A class the snapshot does not know gets the number just past its last kind, which equals no
  // saved kind.
  std::uint32_t kindId(const Component& c) override {
    std::uint32_t kind = classOf(c).kind;
    return kind == kNone ? static_cast<std::uint32_t>(d_.kinds.size()) : kind;
  }

  std::uint32_t textId(std::string_view s) override {
    if (auto it = textIds_.find(s); it != textIds_.end()) return it->second;
    // A text the snapshot does not hold: one id for each, so that two reads of it agree.
    auto& extra = extraTexts_[std::string(s)];
    // The entry is already inserted when the size is taken, so with 10 saved texts the first
    // unknown one gets 11 and the next 12, clear of the saved 0 to 9. An id is therefore never 0,
    // and 0 can mean a new entry.
    if (extra == 0) extra = static_cast<std::uint32_t>(d_.texts.size() + extraTexts_.size());
    return extra;
  }

  // Into a copy in play that is not kept: never what the snapshot says.
  void unknownCopy(ByteWriter& out) override { out.byte(0xff); }
  // Filed under currentRoot_, which sameFields() must set before it has any handle written.
  void pointsInto(std::uint32_t root) override { pointsInto_[currentRoot_].push_back(root); }

  void read(Component& c, Read& into) {
    into.bytes.bytes().clear();
    into.spans.clear();
    // Every read of a class shares one name table, so equal field numbers in a live and a template
    // read mean the same field.
    BinaryFieldReader reader(names_[&typeid(c)], textId_, writeHandle_, into.bytes, into.spans);
    c.fields(reader);
  }

  // Read once for each template component and reused by all its copies. A null component gives
  // null, and then each field must come from the snapshot itself.
  const Read* templateFields(Component* c, const TemplateParts& from) {
    if (!c) return nullptr;
    auto it = templateFields_.find(c);
    if (it == templateFields_.end()) {
      it = templateFields_.emplace(c, std::make_unique<Read>()).first;
      readingTemplate_ = &from;
      read(*c, *it->second);
      readingTemplate_ = nullptr;
    }
    return it->second.get();
  }

  bool sameFields(std::uint32_t r) {
    KeptCopy& k = kept_[r];
    const Decoded::Root& root = d_.roots[r];
    const TemplateParts& from = templateParts_.of(*templates_[r]);
    currentRoot_ = r;
    for (std::uint32_t i = 0; i < root.partCount; ++i) {
      const Decoded::Part& p = d_.parts[root.firstPart + i];
      Object& o = *k.parts[i];
      if (p.follow && !sameLeader(o, p)) return false;
      for (std::uint32_t j = 0; j < p.compCount; ++j) {
        Component& c = *o.components()[j];
        k.comps.push_back(&c);
        Component* original = sameInTemplate(*originals_[r][i], c, sameClassBefore(c));
        if (!sameFields(c, templateFields(original, from), d_.comps[p.firstComp + j], k))
          return false;
      }
    }
    return true;
  }

  // Skipping the saved handle gives its length; the live leader is then written the same way, and
  // both length and bytes must agree.
  bool sameLeader(Object& o, const Decoded::Part& p) {
    ByteReader in(p.follow, 1 << 20);  // the decoder has checked this handle's form
    skipHandle(in);
    ByteWriter mine;
    write(host::RefBase(o.leader()), mine);
    size_t n = static_cast<size_t>(in.position() - p.follow);
    return mine.size() == n && std::memcmp(mine.bytes().data(), p.follow, n) == 0;
  }

  static bool isSpeed(const Component& c, const char* field) {
    return &typeid(c) == &typeid(host::Rigidbody) &&
           (std::strcmp(field, "velocity") == 0 || std::strcmp(field, "angularVelocity") == 0);
  }

  // Field by field in the order the component lists them: the saved value where the snapshot
  // has one, else the template's.
  bool sameFields(Component& c, const Read* theirs, const Decoded::Comp& saved, KeptCopy& k) {
    // mine_ is overwritten for every component, so nothing may keep pointers into it past this
    // call.
    read(c, mine_);
    const FieldNames& names = names_[&typeid(c)];
    const SavedField* next = d_.fields.data() + saved.firstField;
    const SavedField* end = next + saved.fieldCount;
    KeptCopy::Speed speed;
    for (size_t i = 0; i < mine_.spans.size(); ++i) {
      const FieldSpan& f = mine_.spans[i];
      const char* name = names.names[f.field];
      const std::uint8_t *want, *wantEnd;
      // Both lists are walked together. If the component lists a, b and c and the snapshot holds
      // only b, then a and c are compared with the template and b with the saved value. A saved
      // field out of order is never passed, so the check after the loop refuses the copy.
      if (next != end && std::strcmp(next->name, name) == 0) {
        want = next->value;
        wantEnd = next->end;
        ++next;
      } else if (theirs && i < theirs->spans.size() && theirs->spans[i].field == f.field) {
        want = theirs->bytes.bytes().data() + theirs->spans[i].begin;
        wantEnd = theirs->bytes.bytes().data() + theirs->spans[i].end;
      } else {
        return false;
      }
      const std::uint8_t* have = mine_.bytes.bytes().data() + f.begin;
      size_t n = f.end - f.begin;
      if (static_cast<size_t>(wantEnd - want) == n && sameBytes(have, want, n)) continue;
      // A speed is the one difference allowed, since it can be written into the body afterwards.
      // The wanted bytes are copied, so the result does not depend on the snapshot or template
      // buffers.
      if (!isSpeed(c, name)) return false;
      speed.names.push_back(name);
      speed.values.emplace_back(want, wantEnd);
    }
    if (next != end) return false;  // a saved field the component does not list
    if (!speed.names.empty()) {
      // The cast holds because isSpeed() accepts only a component whose exact class is Rigidbody.
      speed.body = host::Ref<host::Rigidbody>(static_cast<host::Rigidbody*>(&c));
      k.speeds.push_back(std::move(speed));
    }
    return true;
  }

  host::World& world_;
  const Decoded& d_;
  const Places& places_;
  const std::vector<Object*>& templates_;
  std::vector<KeptCopy> kept_;
  // Template counterparts of each copy's parts, in the same order; filled by sameShape() and read
  // by sameFields().
  std::unordered_map<std::uint32_t, std::vector<Object*>> originals_;
  std::vector<std::vector<std::uint32_t>> pointsInto_;  ///< kept copies each one's handles reach
  TemplatePartsCache templateParts_;
  std::unordered_map<const Object*, Where> where_;
  std::unordered_map<std::string_view, std::uint32_t> textIds_;
  std::unordered_map<std::string, std::uint32_t> extraTexts_;
  std::unordered_map<std::string, std::uint32_t> kindIds_;
  std::unordered_map<const std::type_info*, ClassInfo> classes_;
  std::unordered_map<const std::type_info*, FieldNames> names_;
  std::unordered_map<const Component*, std::unique_ptr<Read>> templateFields_;
  BinaryFieldReader::TextId textId_;
  BinaryFieldReader::WriteHandle writeHandle_;
  Read mine_;
};

}  // namespace

// Needs one template for each root, in the same order, and returns one entry for each root, kept
// or not.
std::vector<KeptCopy> findKeptCopies(host::World& world, const Decoded& d, const Places& places,
                                     const std::vector<Object*>& templates) {
  return Finder(world, d, places, templates).run();
}

}  // namespace app
