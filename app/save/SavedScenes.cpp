/*
 * Moves scenes between the world and JSON files on disk. A save captures the world as text, writes
 * it to a temporary neighbour of the target and renames that into place. A load runs the other
 * way, through checks of size, nesting, syntax, kind and version, before restoreScene() gets the
 * document. Each step that fails ends the chain with a false or empty result and its reason in
 * `error`. slotFile() stands apart: it only turns a slot name into a path that the saving and
 * loading functions can take.
 */
#include "app/save/SavedScenes.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "app/codec/JsonNesting.h"
#include "app/save/Snapshot.h"
#include "host/core/World.h"

namespace app {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;

namespace {

// Something other than a plain file where a save would go (a link, a device, a folder) is left
// as it is: a save never writes through a link nor replaces a device with a file.
bool plainOrMissing(const fs::path& path, std::string& error) {
  std::error_code ec;
  // symlink_status looks at the name itself; status would follow a link and report the plain file
  // behind it.
  fs::file_status st = fs::symlink_status(path, ec);
  if (ec || st.type() == fs::file_type::not_found || st.type() == fs::file_type::regular)
    return true;
  error = "cannot save over " + path.string() + ": it is not a plain file";
  return false;
}

// The folder's own entries reach the disk: a rename is only safe once they have.
void syncFolder(const fs::path& file) {
  // A bare file name has no parent path, and opening an empty path would fail, so the current
  // folder stands in.
  fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Syncing the folder is a best effort: if it cannot be opened, the save still counts as done.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool writeAll(int fd, const std::string& text) {
  // write() may take only part of the text. Of 10 bytes, if the first call takes 6, the next
  // starts at offset 6 and asks for 4. A call interrupted by a signal is repeated from the same
  // offset.
  for (size_t done = 0; done < text.size();) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool writeSceneTemporary(const fs::path& file, const std::string& text, fs::path& temp,
                         std::string& error) {
  temp = file;
  // "a.json" becomes "a.json.saving" in the same folder, hence on the same file system, which the
  // later rename needs.
  temp += ".saving";
  if (!plainOrMissing(temp, error)) return false;
  std::error_code ec;
  fs::remove(temp, ec);  // a leftover of a save cut short
  // O_EXCL makes the open fail if anything has taken the name since the removal above.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot write " + temp.string() + ": " + std::strerror(errno);
    return false;
  }
  bool ok = writeAll(fd, text);
  // The call stands left of `&& ok` here and below so that it runs even after a failed write; the
  // other way round, the descriptor would stay open.
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (!ok) {
    fs::remove(temp, ec);
    error = "cannot write " + temp.string() + " (is the disk full?)";
  }
  return ok;
}

bool saveScene(host::World& world, const fs::path& file, std::string& error) {
  std::error_code ec;
  // A failure here is not reported at once: the temporary file then cannot be opened, and that
  // gives the message.
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (!plainOrMissing(file, error)) return false;
  fs::path temp;
  if (!writeSceneTemporary(file, captureScene(world).dump(1), temp, error)) return false;
  syncFolder(temp);
  fs::rename(temp, file, ec);  // replaces the name itself, never what a link points at
  if (!ec) {
    syncFolder(file);
    return true;
  }
  fs::remove(temp, ec);
  error = "cannot save " + file.string() + ": " + ec.message();
  return false;
}

std::optional<json> readSceneFile(const fs::path& file, std::string& error) {
  std::error_code ec;
  std::uintmax_t size = fs::file_size(file, ec);
  if (ec) {
    error = "cannot read " + file.string() + ": " + ec.message();
    return std::nullopt;
  }
  if (size > kMaxSceneBytes) {
    // Shifting by 20 turns bytes into whole megabytes: the limit of 32u << 20 prints as 32.
    error = file.string() + " is too large to be a scene (" + std::to_string(size >> 20) +
            " MB; at most " + std::to_string(kMaxSceneBytes >> 20) + " MB)";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return parseSceneText(all.str(), file.string(), error);
}

std::optional<json> parseSceneText(const std::string& text, const std::string& source,
                                   std::string& error) {
  // Copying and comparing a document walks it recursively: a deep one would end the game.
  if (jsonNesting(text, kMaxSceneNesting) > kMaxSceneNesting) {
    error =
        source + " is not a scene: its lists nest deeper than " + std::to_string(kMaxSceneNesting);
    return std::nullopt;
  }
  // With exceptions turned off, bad JSON comes back as a discarded value, tested next.
  json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded()) {
    error = source + " is not a scene: it is not JSON (cut short or damaged?)";
    return std::nullopt;
  }
  // The object test must come first, since value() throws on any other kind of JSON.
  if (!doc.is_object() || doc.value("game", "") != "stickbox" || doc.value("kind", "") != "scene") {
    error = source + " is not a Stickbox scene";
    return std::nullopt;
  }
  // On a document without "version", [] adds a null entry, which then fails the integer test
  // below.
  const json& version = doc["version"];
  if (!version.is_number_integer() || version.get<int>() < 1) {
    error = source + " has no version this game knows";
    return std::nullopt;
  }
  if (version.get<int>() > kSceneVersion) {
    error = source + " was saved by a newer version of the game (scene version " +
            std::to_string(version.get<int>()) + "; this game reads up to " +
            std::to_string(kSceneVersion) + ")";
    return std::nullopt;
  }
  return doc;
}

bool loadScene(host::World& world, const fs::path& file, std::string& error) {
  std::optional<json> doc = readSceneFile(file, error);
  if (!doc) return false;
  if (restoreScene(world, *doc, error)) return true;
  // restoreScene() is not given the file, so its name is put in front here; the messages of
  // readSceneFile() already carry it.
  error = file.string() + ": " + error;
  return false;
}

bool startFromScene(host::World& world, const fs::path& file, std::string& error) {
  world.step(0);
  return loadScene(world, file, error);
}

std::optional<fs::path> slotFile(const std::string& slot, std::string& error) {
  bool fine = !slot.empty() && slot.size() <= 40;
  // With no dots or slashes let through, a slot name cannot lead out of the scenes folder. The
  // cast matters because isalnum is undefined for negative char values.
  for (char c : slot)
    fine = fine && (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_');
  if (!fine) {
    error = "a save slot is named with letters, digits, '-' and '_': '" + slot + "' is not";
    return std::nullopt;
  }
  char* base = SDL_GetPrefPath("Stickbox", "Stickbox");
  if (!base) {
    error = std::string("there is no folder for saves here: ") + SDL_GetError();
    return std::nullopt;
  }
  // The path copies SDL's string, which must then be freed with SDL_free. The "scenes" folder is
  // not made here; saveScene() makes it when needed.
  fs::path folder = fs::path(base) / "scenes";
  SDL_free(base);
  return folder / (slot + ".json");
}

}  // namespace app
