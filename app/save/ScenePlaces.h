#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/codec/NumberedName.h"
#include "host/core/Component.h"
#include "host/core/Object.h"

namespace host {
class World;
}
class display;

namespace app {

/// What of the world controller a snapshot carries: the registries and targets of the play,
/// slow motion, the zoom target and the background. The tool modes, the inventory, the finger
/// and the ad timers belong to the player's hands and the session, not to the scene.
extern const char* const kDisplayState[17];
bool isDisplayState(const char* field);

/// A path "a/b#1/c" split at its slashes.
std::vector<std::string> splitPath(const std::string& path);
/// The path of a part below its root, segment by segment as numbered() names them.
std::string pathBelow(const host::Object& o, const host::Object& root);
/// The child a path segment ("name" or "name#k") names, or null.
host::Object* childAt(const host::Object& parent, const std::string& segment);
/// "kind" or "kind#k" for the k-th component of its kind on its object, and back.
std::string componentId(const host::Component& c);
host::Component* componentById(const host::Object& o, const std::string& id);

/// The k-th child of that name, or null.
host::Object* childNamed(const host::Object& parent, const std::string& name, size_t k);
/// Which of the objects of its name among its siblings an object is.
size_t sameNameBefore(const host::Object& o);
/// Which of the components of its kind on its object a component is.
size_t sameKindBefore(const host::Component& c);
/// The k-th component of that kind, or null.
host::Component* componentOfKind(const host::Object& o, const char* kind, size_t k);

/// Every object of a subtree, the root first, depth first; inactive ones too.
void gather(host::Object& o, std::vector<host::Object*>& out);

/// The world as a snapshot sees it: the objects in play (roots copied from a template that
/// have come to life; copies still built aside for a restore are not in play yet) and the
/// scene's own objects, which are named by path.
class Places {
 public:
  explicit Places(host::World& world);

  std::vector<host::Object*> play;

  std::string scenePath(const host::Object& o) const;
  host::Object* sceneObject(const std::string& path) const;

 private:
  std::vector<host::Object*> sceneRoots_;
};

/// Makes room for copies built aside (null where one has gone): every root in play that is not
/// one of them goes, with its destruction callbacks, but nothing those would take outside the
/// play (a grabbable's `father` may be a scene object): the scene a snapshot names is the one it
/// comes back to. False, with the copies removed, when one of them has gone: another restore of
/// this frame cleared it away with the play, and has the scene.
bool swapPlayFor(host::World& world, const std::vector<host::Object*>& copies);

/// Checks saved world-controller fields on a scratch copy of it, `write` storing them there:
/// nothing of the one in play moves (its background index is one for the whole class).
void checkDisplayOn(display& d, const std::function<void(host::Component& scratch)>& write);
/// After the world controller's fields came back: the background shown, the modes off, the
/// finger empty.
void settleDisplay(host::World& world, display& d);

}  // namespace app
