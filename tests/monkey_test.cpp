// A seeded random player: taps, drags, throws, inventory slots and toolbar buttons, for a few
// minutes of game time (STICKBOX_MONKEY_MINUTES sets how many). It passes when nothing crashes,
// the sanitizers stay quiet and the number of live objects stays bounded.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/script/ScriptDriver.h"
#include "app/script/ScriptParser.h"
#include "host/physics/Rigidbody.h"
#include "host/render/Camera.h"
#include "host/ui/Button.h"
#include "host/ui/UiLayer.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr size_t kMostObjects = 8000;

class Monkey {
 public:
  Monkey(host::World& world, app::ScriptRunner& runner, uint32_t seed)
      : world_(world), runner_(runner), rng_(seed) {}

  void act() {
    int roll = pick(100);
    if (roll < 25)
      tap();
    else if (roll < 45)
      drag(false);
    else if (roll < 55)
      drag(true);
    else if (roll < 75)
      clickControl("slot:");
    else if (roll < 92)
      clickControl("");
    else if (roll < 94)
      clickNamed("deleteAll");
    else
      run("frames " + std::to_string(10 + pick(50)));
  }
  double seconds() const { return runner_.frames() * kFrame; }
  int actions() const { return line_; }
  /// Whether the player can see and tap the control: nothing else is over its centre.
  bool shownOnTop(const std::string& name) const {
    host::Object* o = world_.find(name);
    auto centre = o ? world_.ui().controlCenter(o) : std::nullopt;
    if (!centre) return false;
    for (host::Object* top = world_.ui().controlAt(*centre); top; top = top->parent())
      if (top == o) return true;
    return false;
  }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  float between(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }

  void run(const std::string& line) {
    if (auto c = app::ScriptParser::parseLine(line, ++line_)) runner_.execute(*c);
  }

  std::string at(host::Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

  host::Vec2 somewhereOnScreen() {
    host::Camera* cam = world_.mainCamera();
    host::Vec2 c = cam->object().position().xy();
    return {c.x + between(-cam->halfWidth(), cam->halfWidth()),
            c.y + between(-cam->orthographicSize, cam->orthographicSize)};
  }

  // A moving body if there is one, else any point.
  host::Vec2 somethingToGrab() {
    std::vector<host::Vec2> bodies;
    for (auto& o : world_.objects())
      if (auto* rb = o->get<host::Rigidbody>();
          rb && rb->bodyType == host::BodyType::dynamic && o->activeInHierarchy())
        bodies.push_back(o->position().xy());
    return bodies.empty() ? somewhereOnScreen() : bodies[pick(static_cast<int>(bodies.size()))];
  }

  void tap() {
    host::Vec2 p = somewhereOnScreen();
    run("pointer down " + at(p));
    run("frames " + std::to_string(1 + pick(3)));
    run("pointer up " + at(p));
    run("frames 1");
  }

  void drag(bool fling) {
    host::Vec2 p = somethingToGrab();
    run("pointer down " + at(p));
    run("frames 2");
    int moves = fling ? 3 : 4 + pick(10);
    for (int i = 0; i < moves; ++i) {
      float reach = fling ? 3.0f : 0.6f;
      p = p + host::Vec2{between(-reach, reach), between(-reach * 0.5f, reach)};
      run("pointer move " + at(p));
      run("frames " + std::to_string(fling ? 2 : 3 + pick(6)));
    }
    run("pointer up " + at(p));
    run("frames " + std::to_string(5 + pick(40)));
  }

  // A shown control with a button, whose name starts with `prefix`.
  void clickControl(const std::string& prefix) {
    std::vector<std::string> names;
    world_.ui().forEachControl([&](host::Object& o, const host::ScreenRect&, float) {
      if (o.get<host::Button>() && o.name().rfind(prefix, 0) == 0 &&
          o.name().find('"') == std::string::npos && shownOnTop(o.name()))
        names.push_back(o.name());
    });
    if (names.empty()) return;
    clickNamed(names[pick(static_cast<int>(names.size()))]);
  }

  void clickNamed(const std::string& name) {
    if (!shownOnTop(name)) return;
    run("click \"" + name + "\"");
    run("frames " + std::to_string(pick(30)));
  }

  host::World& world_;
  app::ScriptRunner& runner_;
  std::mt19937 rng_;
  int line_ = 0;
};

// Root objects by name, to tell what piles up when the count grows.
std::map<std::string, int> rootsByName(const host::World& world) {
  std::map<std::string, int> out;
  for (auto& o : world.objects())
    if (!o->isDestroyed() && !o->parent()) ++out[o->name()];
  return out;
}

std::string grownSince(const std::map<std::string, int>& before, const host::World& world) {
  std::string out;
  for (auto& [name, n] : rootsByName(world)) {
    auto it = before.find(name);
    int was = it == before.end() ? 0 : it->second;
    if (n > was) out += name + " +" + std::to_string(n - was) + "; ";
  }
  return out;
}

// Resident memory of this process in megabytes (Linux), 0 where it cannot be read.
double residentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  return resident * (sysconf(_SC_PAGESIZE) / 1024.0) / 1024.0;
}

// Bytes the heap hands out now, in megabytes: what the game holds, apart from what the
// allocator keeps for later.
double heapInUseMegabytes() {
#ifdef __GLIBC__
  return mallinfo2().uordblks / 1048576.0;
#else
  return 0;
#endif
}

double minutesOfPlay() {
  const char* env = std::getenv("STICKBOX_MONKEY_MINUTES");
  double m = env ? std::atof(env) : 0;
  return m > 0 ? m : 3;
}

}  // namespace

TEST(Monkey, RandomPlayStaysAliveAndBounded) {
  app::Options options;
  host::World world(options.seed);
  app::buildScriptedGame(world, options);
  std::ostringstream out;
  app::ScriptRunner runner(world, out, {});
  runner.runFrames(2);
  size_t start = world.objectCount(), most = start;
  auto startRoots = rootsByName(world);
  Monkey monkey(world, runner, 20240607);
  double end = minutesOfPlay() * 60;
  // Memory grows to the working size of the most objects there have been, and stays there (the
  // allocators keep what a peak took): it is looked at once play has gone on a while past the
  // highest peak of objects (and past the first hour, or a third of a shorter run), and again at
  // the end. Growth between the two would be a leak.
  constexpr double kSettleAfterPeak = 600;
  double settleAt = std::min(3600.0, end / 3), settledMb = 0, settledAt = 0, nextHour = 3600;
  while (monkey.seconds() < end) {
    monkey.act();
    if (world.objectCount() > most) {
      most = world.objectCount();
      settleAt = std::max(settleAt, monkey.seconds() + kSettleAfterPeak);
      settledMb = 0;
    }
    if (settledMb == 0 && monkey.seconds() >= settleAt) {
      settledMb = residentMegabytes();
      settledAt = monkey.seconds();
    }
    if (monkey.seconds() >= nextHour) {  // the long runs say how memory went, hour by hour
      std::printf(
          "monkey: hour %.0f, resident %.1f MB (heap in use %.1f MB), objects %zu, at "
          "most %zu\n",
          nextHour / 3600, residentMegabytes(), heapInUseMegabytes(), world.objectCount(), most);
      nextHour += 3600;
    }
    ASSERT_LE(world.objectCount(), kMostObjects) << "after " << monkey.seconds() << " s";
  }
  // Everything the player made goes with delete-all; what is left is the scene and the few
  // things that leave on their own timers.
  host::Object* deleteAll = world.find("deleteAll");
  ASSERT_NE(deleteAll, nullptr);
  // Close whatever panel the play left open over it: the item list, the gallery, the settings.
  for (const char* close : {"xButton", "galleryClose", "settingsDone"})
    if (!monkey.shownOnTop("deleteAll") && monkey.shownOnTop(close))
      runner.execute(*app::ScriptParser::parseLine(std::string("click ") + close, 1));
  auto centre = world.ui().controlCenter(deleteAll);
  host::Object* top = centre ? world.ui().controlAt(*centre) : nullptr;
  ASSERT_TRUE(monkey.shownOnTop("deleteAll")) << "covered by " << (top ? top->name() : "none");
  runner.execute(*app::ScriptParser::parseLine("click deleteAll", 1));
  runner.runFrames(5 * 60);
  EXPECT_LE(world.objectCount(), start + 50) << "left over: " << grownSince(startRoots, world);
  double endMb = residentMegabytes();
  // Over hours of play nothing may pile up: an hour and more after the memory settled from the
  // highest peak, a long run ends within 2 MB of it.
  if (settledMb > 0 && end - settledAt >= 3600) {
    EXPECT_LE(endMb - settledMb, 2.0) << "settled after the peak of " << most << " objects";
  }
  RecordProperty("actions", monkey.actions());
  RecordProperty("most_objects", static_cast<int>(most));
  std::printf(
      "monkey: %.0f s of play, %d script lines, objects %zu at start, %zu at most, %zu at end; "
      "resident %.1f MB settled after the peak at %.0f s (0: play ended first), %.1f MB at the "
      "end\n",
      monkey.seconds(), monkey.actions(), start, most, world.objectCount(), settledMb, settledAt,
      endMb);
}
