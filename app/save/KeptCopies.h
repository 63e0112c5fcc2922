#pragma once
#include <cstdint>
#include <vector>

#include "app/save/SnapshotForm.h"
#include "host/core/Ref.h"

namespace host {
class Component;
class Object;
class Rigidbody;
class World;
}  // namespace host

namespace app {

class Places;

/// A copy in play that bringing a snapshot back keeps instead of building it again.
struct KeptCopy {
  host::Object* live = nullptr;         ///< null: none is kept, the copy is built anew
  std::vector<host::Object*> parts;     ///< the snapshot's parts, in its order
  std::vector<host::Object*> byPlace;   ///< the copy's parts by their place under the template
  std::vector<host::Component*> comps;  ///< the snapshot's components, in its order
  /// Some part stands elsewhere than the snapshot has it: every part takes its saved pose.
  bool moved = false;
  /// The parts again, to tell at the end of the frame that none has gone since.
  std::vector<host::Ref<host::Object>> partRefs;
  /// Body speeds that differ, as the snapshot writes them, to be written into the body.
  struct Speed {
    host::Ref<host::Rigidbody> body;
    std::vector<const char*> names;
    std::vector<std::vector<std::uint8_t>> values;
  };
  std::vector<Speed> speeds;
};

/// For each copy of a snapshot, the copy in play that already stands as the snapshot has it,
/// if one does: the same template and creation index, the same parts and components with the
/// same flags, names and scales, every field as the snapshot has it (or its template, where it
/// has none), the same pairs that ignore each other, no joint to anything outside the copy and
/// no destruction waiting. Where parts only stand elsewhere or bodies only move at other speeds,
/// the copy is still kept and takes the saved poses and speeds: keeping it then gives what
/// building it anew would, without the building. Copies holding handles into copies that are
/// not kept are not kept either. A snapshot without creation indices matches copies of each
/// template in order.
std::vector<KeptCopy> findKeptCopies(host::World& world, const snapshot_form::Decoded& d,
                                     const Places& places,
                                     const std::vector<host::Object*>& templates);

}  // namespace app
