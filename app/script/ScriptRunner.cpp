/*
 * Carries out parsed script commands on a world, with execute() as the one entry that picks a
 * handler by command kind. Handlers look up objects through objects_, read and write values
 * through properties_, and turn points into world units or screen pixels before feeding the
 * world's input. Frames go through runFrames(), so those a click takes count towards the same
 * budget and summary as those of a frames command. A handler that cannot go on throws InputError
 * without a line, and execute() adds it. A failed expectation is no such error: it is counted and
 * written to out_, and the run goes on.
 */
#include "app/script/ScriptRunner.h"

#include <cmath>
#include <filesystem>

#include "app/codec/InputError.h"
#include "app/codec/JsonValue.h"
#include "app/save/SavedScenes.h"
#include "host/audio/AudioBackend.h"
#include "host/physics/PhysicsBudget.h"
#include "host/render/Camera.h"
#include "host/render/Screenshot.h"
#include "host/ui/Input.h"
#include "host/ui/UiLayer.h"
#include "scene/SpawnCopy.h"

namespace app {

using json = nlohmann::ordered_json;

// properties_ is built from objects_, and dump_ from properties_, so the header must keep
// declaring these three in this order. The world and the stream are held by reference and must
// outlive the runner.
ScriptRunner::ScriptRunner(host::World& world, std::ostream& out, Config config)
    : world_(world),
      out_(out),
      config_(std::move(config)),
      objects_(world),
      properties_(world, objects_),
      dump_(world, properties_) {}

json ScriptRunner::summary() const {
  return {{"frames", frames_}, {"expectations", expectations_}, {"failed", failed_}};
}

void ScriptRunner::runFrames(int n) {
  // Checked before the first step, so a refused command runs none of its frames. With a budget of
  // 100 and 90 frames done, 10 more pass (100 is not above 100) and 11 throw. The sum is made in
  // long long because two ints could overflow.
  if (config_.frameBudget > 0 && frames_ + static_cast<long long>(n) > config_.frameBudget)
    throw InputError("this run may take at most " + std::to_string(config_.frameBudget) +
                     " frames");
  for (int i = 0; i < n; ++i) {
    world_.step(config_.frameSeconds);
    world_.audio().advance(config_.frameSeconds);
    ++frames_;
  }
}

void ScriptRunner::execute(const ScriptCommand& c) {
  try {
    switch (c.kind) {
      case CommandKind::frames:
        runFrames(c.count);
        break;
      case CommandKind::dt:
        // Holds for the frames that follow, including the two a click runs, until another dt
        // command.
        config_.frameSeconds = c.seconds;
        break;
      case CommandKind::click:
        click(c);
        break;
      case CommandKind::pointer:
      case CommandKind::pointerScreen:
        pointer(c);
        break;
      case CommandKind::touch:
        touch(c);
        break;
      case CommandKind::spawn:
        spawn(c);
        break;
      case CommandKind::set:
        properties_.write(objects_.find(c.path), c.path, c.value);
        break;
      case CommandKind::expect:
        expect(c);
        break;
      case CommandKind::dump:
        dump(c);
        break;
      case CommandKind::screenshot:
        screenshot(c);
        break;
      case CommandKind::key:
        // Several kinds borrow fields named for something else: file carries the key here and the
        // text for type, while seconds carries the wheel amount and the screen's dpi.
        world_.input().keyEvent({c.file, c.ctrl, c.shift});
        break;
      case CommandKind::type:
        world_.input().textEvent(c.file);
        break;
      case CommandKind::wheel:
        // A wheel command with a point moves the pointer there first; without one the pointer
        // stays where earlier commands left it.
        if (c.hasPoint)
          world_.input().pointerEvent(host::Input::PointerAction::move,
                                      toScreen(worldPoint(c.point)));
        world_.input().wheelEvent(c.seconds);
        break;
      case CommandKind::save:
        save(c);
        break;
      case CommandKind::load:
        load(c);
        break;
      case CommandKind::screen:
        world_.screenWidth = static_cast<int>(c.point.xy.x);
        world_.screenHeight = static_cast<int>(c.point.xy.y);
        // A dpi of 0 leaves the world's current value, so a screen command can change the size
        // alone.
        if (c.seconds > 0) world_.screenDpi = c.seconds;
        break;
    }
  } catch (const InputError& e) {
    // Other exception types pass through here without a line, so handlers should report bad input
    // as InputError.
    throw InputError(c.line, e.what());
  }
}

host::Object* ScriptRunner::required(const ScriptPath& path) {
  host::Object* o = objects_.find(path);
  if (!o) throw InputError("no object '" + path.text + "'");
  return o;
}

host::Vec2 ScriptRunner::toScreen(host::Vec2 p) {
  host::Camera* cam = world_.mainCamera();
  if (!cam) throw InputError("there is no main camera to map world points to the screen");
  return cam->worldToScreen(p);
}

host::Vec2 ScriptRunner::toWorld(host::Vec2 p) {
  host::Camera* cam = world_.mainCamera();
  if (!cam) throw InputError("there is no main camera to map screen points to the world");
  return cam->screenToWorld(p);
}

// An on-screen control stands for the world point under its centre.
host::Vec2 ScriptRunner::worldPoint(const ScriptPoint& p) {
  // Without a path, xy is the point itself; with one, it is an offset in world units added to the
  // object's place. An object at (2, 1) with xy (0.5, 0) gives (2.5, 1).
  if (!p.fromPath) return p.xy;
  host::Object* o = required(p.path);
  if (auto centre = world_.ui().controlCenter(o)) return toWorld(*centre) + p.xy;
  return o->position().xy() + p.xy;
}

// The pixel counterpart of worldPoint(): the offset is added after mapping to the screen, so it is
// in pixels and does not scale with the camera.
host::Vec2 ScriptRunner::screenPoint(const ScriptPoint& p) {
  if (!p.fromPath) return p.xy;
  host::Object* o = required(p.path);
  if (auto centre = world_.ui().controlCenter(o)) return *centre + p.xy;
  return toScreen(o->position().xy()) + p.xy;
}

void ScriptRunner::click(const ScriptCommand& c) {
  host::Object* o = required(c.path);
  auto centre = world_.ui().controlCenter(o);
  if (!centre) throw InputError("'" + c.path.text + "' is not a control shown on the screen");
  // Press and release each get a frame of their own, so the world steps once with the pointer down
  // before it goes up. The centre is taken once, so the release lands on the same pixel even if
  // the control moves in between.
  world_.input().pointerEvent(host::Input::PointerAction::down, *centre);
  runFrames(1);
  world_.input().pointerEvent(host::Input::PointerAction::up, *centre);
  runFrames(1);
}

void ScriptRunner::pointer(const ScriptCommand& c) {
  host::Vec2 at =
      c.kind == CommandKind::pointer ? toScreen(worldPoint(c.point)) : screenPoint(c.point);
  if (c.action == ScriptCommand::kRightDown || c.action == ScriptCommand::kRightUp) {
    // otherButtonEvent() takes no position, so the move has to come first to bring the pointer to
    // the point.
    world_.input().pointerEvent(host::Input::PointerAction::move, at);
    world_.input().otherButtonEvent(1, c.action == ScriptCommand::kRightDown);
    return;
  }
  // The cast needs the remaining action values to match the numbering of PointerAction; touch()
  // relies on the same for TouchPhase.
  world_.input().pointerEvent(static_cast<host::Input::PointerAction>(c.action), at);
}

void ScriptRunner::touch(const ScriptCommand& c) {
  host::Vec2 at = toScreen(worldPoint(c.point));
  world_.input().touchEvent(c.touchId, static_cast<host::TouchPhase>(c.action), at);
}

void ScriptRunner::spawn(const ScriptCommand& c) {
  host::Object* original = required(c.path);
  host::Vec2 at = worldPoint(c.point);
  if (std::fabs(at.x) > host::kWorldLimit || std::fabs(at.y) > host::kWorldLimit)
    throw InputError("spawn: the point must lie within 1000000 of the origin on both axes");
  if (std::fabs(c.angle) > 1e6) throw InputError("spawn: the angle must be within 1000000");
  // Runs after the range checks and before the copy is made, so a refused spawn adds nothing to
  // the world.
  checkPhysicsBudget(*original, at);
  scene::spawnCopy(world_, original, at, c.angle);
}

// A copy that would pile the play too high onto one spot is refused before it reaches the
// physics, as a saved scene would be.
void ScriptRunner::checkPhysicsBudget(host::Object& original, host::Vec2 at) {
  // Sums up the live, active root objects that have a madeFrom(), then the new copy. Children are
  // skipped here because their root is added as a tree. The copy does not exist yet, so the
  // original stands in for it, shifted by the way from its own place to the spawn point: from (2,
  // 1) to (5, 1) is (3, 0). Its id 0 cannot clash with the others, which are object addresses.
  host::PhysicsBudget budget;
  for (const auto& o : world_.objects())
    if (!o->isDestroyed() && !o->parent() && o->madeFrom() && o->activeInHierarchy())
      budget.addTree(*o, reinterpret_cast<uintptr_t>(o.get()));
  budget.addTree(original, 0, at - original.position().xy());
  if (std::string over = budget.overBudget(); !over.empty())
    throw InputError("spawn: the play would be more than the physics can take: " + over);
}

void ScriptRunner::expect(const ScriptCommand& c) {
  ++expectations_;
  // find() rather than required(), since a missing object may still be asked for `.exists`. If the
  // read throws, the expectation has been counted but not as failed.
  json found = properties_.read(objects_.find(c.path), c.path);
  if (compareValues(found, c.op, c.value)) return;
  ++failed_;
  out_ << jsonText(json{{"line", c.line}, {"failed", c.source}, {"found", found}}) << '\n';
}

void ScriptRunner::dump(const ScriptCommand& c) {
  json v;
  // No path dumps the scene, a path to an object dumps its subtree, and a path to a property
  // prints that value. The object itself must exist for a subtree, while a property read accepts
  // null for `.exists`.
  if (!c.hasPath)
    v = dump_.scene();
  else if (c.path.namesObject())
    v = dump_.subtree(*required(c.path));
  else
    v = properties_.read(objects_.find(c.path), c.path);
  out_ << jsonText(v) << '\n';
}

void ScriptRunner::save(const ScriptCommand& c) {
  std::string error;
  if (!app::saveScene(world_, placeFile(c.file), error)) throw InputError(error);
}

void ScriptRunner::load(const ScriptCommand& c) {
  std::string error;
  if (!app::loadScene(world_, placeFile(c.file), error)) throw InputError(error);
}

// Like screenshots, relative names go into the shots folder; they may not climb out of it.
std::filesystem::path ScriptRunner::placeFile(const std::string& name) const {
  std::filesystem::path file(name);
  if (file.is_absolute()) return file;
  // Looks at whole path parts: "a/../b" is refused although it would end up inside, and "a..b" is
  // accepted.
  for (const auto& part : file)
    if (part == "..") throw InputError("'" + name + "' may not climb out of its folder");
  return config_.shotsFolder.empty() ? file : config_.shotsFolder / file;
}

void ScriptRunner::screenshot(const ScriptCommand& c) {
  std::filesystem::path file(c.file);
  if (file.is_relative() && !config_.shotsFolder.empty()) {
    // Unlike placeFile(), this folds the name first, so "a/../b.png" becomes "b.png" and passes,
    // while "../b.png" still starts with ".." and is refused.
    std::filesystem::path inside = file.lexically_normal();
    if (inside.empty() || *inside.begin() == "..")
      throw InputError("screenshot " + c.file + ": a relative name stays inside the shots folder");
    file = config_.shotsFolder / inside;
  }
  std::string error;
  // Comes after the name check, so a bad name fails the same way whether or not files are written.
  if (!config_.writeShots) {
    if (!host::saveScreenshot(world_, "", error)) throw InputError("screenshot: " + error);
    return;
  }
  std::error_code ec;
  // The overload with an error code does not throw a filesystem_error, which execute() would not
  // catch. If the folder could not be made, saving the file is what reports it.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (!host::saveScreenshot(world_, file.string(), error))
    throw InputError("screenshot " + file.string() + ": " + error);
}

}  // namespace app
