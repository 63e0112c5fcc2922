// The game's entry point: the command line, then either a scripted run or the window.

#include <SDL2/SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "app/GameLoop.h"
#include "app/Haptics.h"
#include "app/Options.h"
#include "app/Services.h"
#include "app/WebBridge.h"
#include "app/save/AutoSave.h"
#include "app/save/SavedScenes.h"
#include "app/save/SceneLink.h"
#include "app/save/UndoHistory.h"
#include "app/script/ScriptDriver.h"
#include "controls/TimeControls.h"
#include "host/audio/MixerAudio.h"
#include "host/core/Bindings.h"
#include "host/core/LargePages.h"
#include "host/core/Settings.h"
#include "host/core/World.h"
#include "scene/Bootstrap.h"
#include "scene/DefaultScene.h"

namespace {

// SIGTERM (a system shutting the game down) and Ctrl+C end the loop like a closed window, so the
// scene is saved on the way out.
#ifndef __EMSCRIPTEN__
volatile std::sig_atomic_t stopRequested = 0;
void requestStop(int) { stopRequested = 1; }
#endif

// Starts SDL's video; returns why no window can be shown here, or empty when one can.
std::string openDisplay() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")))
    return std::string("SDL_VIDEODRIVER is ") + driver;
#if defined(__linux__) && !defined(__ANDROID__)
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    return "neither DISPLAY nor WAYLAND_DISPLAY is set";
#endif
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return SDL_GetError();
  return "";
}

int runHeadlessDemo(app::Options options) {
  options.script = std::string(scene::dataFolder()) + "/demo.script";
  options.headless = true;
  if (options.shotsFolder.empty()) options.shotsFolder = "shots";
  if (!std::filesystem::exists(options.script)) {
    std::fprintf(stderr, "stickbox: the demo script %s is missing\n", options.script.c_str());
    return 1;
  }
  std::fprintf(stderr, "stickbox: rendering the demo headless into %s/\n",
               options.shotsFolder.c_str());
  return app::runScript(options);
}

std::unique_ptr<host::AudioBackend> openAudio() {
  std::string error;
  if (auto audio = host::MixerAudio::open(error)) return audio;
  std::fprintf(stderr, "stickbox: no sound (%s), playing silently\n", error.c_str());
  return std::make_unique<host::NullAudio>();
}

SDL_Window* openWindow(const app::Options& o) {
  if (app::landscapeOnly(o.platform))
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  return SDL_CreateWindow("Stickbox", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                          o.height, flags);
}

SDL_Renderer* openRenderer(SDL_Window* window) {
  if (SDL_Renderer* r =
          SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC))
    return r;
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// Everything one windowed game holds. The sound device outlives the world, whose sources stop
// their sounds as they go.
struct Game {
  std::unique_ptr<host::AudioBackend> audio = openAudio();
  app::Services services;
  host::World world;
  app::GameLoop loop;

  Game(const app::Options& options, SDL_Window* window, SDL_Renderer* renderer)
      : world(options.seed), loop(prepared(options), window, renderer, options.dpi) {}

  host::World& prepared(const app::Options& options) {
    world.setAudio(audio.get());
    world.app().platform = options.platform;
    services = app::attachServices(world, options.platform, true);
    world.app().linkOpener = [](const std::string& url) { SDL_OpenURL(url.c_str()); };
    app::attachHaptics(world);
    world.app().clipboardWriter = [](const std::string& text) {
      SDL_SetClipboardText(text.c_str());
    };
    return world;
  }

  // The default scene, the undo history and a saved scene asked for; false, with the reason
  // printed, when a control has no handler.
  bool start(const app::Options& options, const host::Settings& settings) {
    try {
      scene::startGame(world, settings);
      if (audio->hasDevice()) world.assets().prepareClipsInBackground();
    } catch (const host::BindingError& e) {
      std::fprintf(stderr, "stickbox: %s\n", e.what());
      return false;
    }
    app::installHistory(world);
    if (!options.load.empty()) {
      std::string error;
      if (!app::startFromScene(world, options.load, error))
        std::fprintf(stderr, "stickbox: %s; starting with the default scene\n", error.c_str());
    }
    // A link is outside input: a bad one leaves the default scene, and says why on screen too.
    if (!options.loadLink.empty()) {
      std::string error;
      if (!app::startFromLink(world, options.loadLink, error)) {
        std::fprintf(stderr, "stickbox: %s; starting with the default scene\n", error.c_str());
        host::Object* group = world.find("timeControls");
        if (auto* words = group ? group->get<TimeControls>() : nullptr) words->say(error);
      }
    }
    // Nothing else asked for: the scene kept from last time is offered back.
    if (options.load.empty() && options.loadLink.empty()) {
      std::string why;
      if (!app::offerAutoSave(world, why) && !why.empty())
        std::fprintf(stderr, "stickbox: %s\n", why.c_str());
    }
    return true;
  }

  // Every way out keeps the scene; a save that fails is said, and leaving goes on.
  void keepScene() {
    std::string error;
    if (!app::autoSave(world, error))
      std::fprintf(stderr, "stickbox: the scene was not kept: %s\n", error.c_str());
  }
};

int runWindow(const app::Options& options, const host::Settings& settings) {
  SDL_Window* window = openWindow(options);
  SDL_Renderer* renderer = window ? openRenderer(window) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "stickbox: cannot open a window: %s\n", SDL_GetError());
    if (window) SDL_DestroyWindow(window);
    return 1;
  }
  int status = 0;
#ifdef __EMSCRIPTEN__
  // The browser owns the loop: one frame per animation frame, for as long as the page is open.
  // main() leaves through the browser, so the game lives outside its stack.
  auto* game = new Game(options, window, renderer);
  if (!game->start(options, settings)) return 1;
  app::setWebWorld(&game->world);
  // A scene link in the address is the page's to read; it hands over the snapshot it holds.
  EM_ASM({
    if (window.stickboxOpenPageLink) stickboxOpenPageLink();
  });
  emscripten_set_main_loop_arg([](void* g) { static_cast<Game*>(g)->loop.iterate(); }, game, 0,
                               true);
#else
  {
    Game game(options, window, renderer);
    if (!game.start(options, settings)) status = 1;
    std::signal(SIGTERM, requestStop);
    std::signal(SIGINT, requestStop);
    while (status == 0 && !stopRequested && game.loop.iterate()) {
    }
    if (status == 0) game.keepScene();
  }
#endif
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto options = app::parseOptions(argc, argv, error);
  // A session in a window may gather a crowd that large pages pay for; a scripted or headless
  // run is short, and starting twice would cost it more than it could win.
  if (options && !options->headless && options->script.empty()) host::useLargePages(argv);
  if (!options) {
    std::fprintf(stderr, "stickbox: %s\n%s", error.c_str(), app::usageText());
    return 2;
  }
  if (options->help) {
    std::fputs(app::usageText(), stdout);
    return 0;
  }
  if (!options->script.empty()) return app::runScript(*options);
  if (options->headless) return runHeadlessDemo(*options);

  host::Settings settings;
  std::string settingsPath =
      options->settings.empty() ? scene::defaultSettingsPath() : options->settings;
  try {
    settings = host::Settings::load(settingsPath);
  } catch (const host::SettingsError& e) {
    std::fprintf(stderr, "stickbox: %s\n", e.what());
    return 2;
  }

  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
  std::string noDisplay = openDisplay();
  if (!noDisplay.empty()) {
    std::fprintf(stderr, "stickbox: no display available (%s)\n", noDisplay.c_str());
    return runHeadlessDemo(*options);
  }
  return runWindow(*options, settings);
}
