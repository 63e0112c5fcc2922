/*
 * Turns a world snapshot into text that fits in a link, and back. Making a link deflates the
 * snapshot, writes it in base64url and puts the page name and key in front. Opening one undoes
 * these steps in reverse, and the bytes reach restoreSnapshot() only after the length, letters,
 * inflated size and snapshot checks have passed. Without zlib, stubs take the place of packing and
 * unpacking, so the same callers end in an error message. Under Emscripten the page can be handed
 * the undeflated snapshot instead.
 */
#include "app/save/SceneLink.h"

#include <array>
#include <string_view>

#ifdef STICKBOX_HAS_ZLIB
#include <zlib.h>
#endif
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "host/core/World.h"

namespace app {

namespace {

// A letter's position is its six-bit value: 'A' is 0, 'a' 26, '0' 52, '-' 62 and '_' 63. Both
// directions use this table, so a change of order would make existing links unreadable.
constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The inverse of kLetters, indexed by byte; -1 marks bytes that are not in the alphabet.
std::array<int, 256> letterValues() {
  std::array<int, 256> v{};
  v.fill(-1);
  for (int i = 0; i < 64; ++i) v[static_cast<unsigned char>(kLetters[i])] = i;
  return v;
}

#ifdef STICKBOX_HAS_ZLIB
std::optional<SnapshotBytes> deflated(const SnapshotBytes& raw) {
  // compressBound gives the worst case, so the buffer is large enough. `size` goes into compress2
  // as the room available and comes out as the bytes used, hence the resize afterwards.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  SnapshotBytes out(size);
  if (compress2(out.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
    return std::nullopt;
  out.resize(size);
  return out;
}

// Inflates at most kMostInflatedBytes: a link that would go further is refused, however small.
std::optional<SnapshotBytes> inflated(const SnapshotBytes& packed, std::string& error) {
  z_stream z{};
  if (inflateInit(&z) != Z_OK) {
    error = "the link cannot be unpacked here";
    return std::nullopt;
  }
  SnapshotBytes out;
  std::array<std::uint8_t, 16384> chunk;
  z.next_in = const_cast<Bytef*>(packed.data());
  z.avail_in = static_cast<uInt>(packed.size());
  int status = Z_OK;
  // inflate returns Z_OK while it makes progress. Input that stops early ends the loop with
  // another status, and only Z_STREAM_END is accepted below.
  while (status == Z_OK) {
    z.next_out = chunk.data();
    z.avail_out = chunk.size();
    status = inflate(&z, Z_NO_FLUSH);
    // avail_out is the room left over: with 6384 of 16384 bytes left, this round made 10000.
    size_t made = chunk.size() - z.avail_out;
    // Tested before the chunk is added, so `out` never grows past the limit.
    if (out.size() + made > kMostInflatedBytes) {
      inflateEnd(&z);
      error = "the link unpacks to more than a scene can be (over " +
              std::to_string(kMostInflatedBytes >> 20) + " MB)";
      return std::nullopt;
    }
    out.insert(out.end(), chunk.data(), chunk.data() + made);
  }
  inflateEnd(&z);
  if (status != Z_STREAM_END) {
    error = "the link is cut short or damaged";
    return std::nullopt;
  }
  return out;
}
#else
std::optional<SnapshotBytes> deflated(const SnapshotBytes&) { return std::nullopt; }
std::optional<SnapshotBytes> inflated(const SnapshotBytes&, std::string& error) {
  error = "this build of the game opens no scene links";
  return std::nullopt;
}
#endif

}  // namespace

std::string base64Url(const std::uint8_t* data, size_t size) {
  std::string out;
  // Rounds size * 4 / 3 up: 1 byte needs 2 letters, 2 need 3 and 3 need 4.
  out.reserve((size * 4 + 2) / 3);
  for (size_t i = 0; i < size; i += 3) {
    // Up to three bytes fill 24 bits, read out six at a time. The two bytes 0x4D 0x61 give
    // 0x4D6100 and the letters "TWE"; the fourth would hold no data and is left out.
    std::uint32_t n = data[i] << 16;
    if (i + 1 < size) n |= data[i + 1] << 8;
    if (i + 2 < size) n |= data[i + 2];
    out += kLetters[(n >> 18) & 63];
    out += kLetters[(n >> 12) & 63];
    if (i + 1 < size) out += kLetters[(n >> 6) & 63];
    if (i + 2 < size) out += kLetters[n & 63];
  }
  return out;
}

std::optional<SnapshotBytes> fromBase64Url(const std::string& text) {
  static const std::array<int, 256> values = letterValues();
  // A single letter left after the groups of four holds six bits, too few for a byte.
  if (text.size() % 4 == 1) return std::nullopt;
  SnapshotBytes out;
  out.reserve(text.size() * 3 / 4);
  std::uint32_t n = 0;
  int bits = 0;
  for (char c : text) {
    int v = values[static_cast<unsigned char>(c)];
    if (v < 0) return std::nullopt;
    // Old bits are not cleared from `n`; the cast to a byte below drops them. For "TWE", `bits`
    // reaches 12 and yields 0x4D with 4 left, then 10 and yields 0x61; the last 2 are padding and
    // are ignored.
    n = (n << 6) | static_cast<std::uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>(n >> bits));
    }
  }
  return out;
}

#ifdef __EMSCRIPTEN__
// The page deflates the snapshot, puts the link in the address and on the clipboard, and says
// how long it was through stickbox_link_made().
// clang-format off
EM_JS(int, stickbox_page_share, (const std::uint8_t* data, int size), {
  if (typeof stickboxShareSnapshot != 'function') return 0;
  stickboxShareSnapshot(HEAPU8.slice(data, data + size));
  return 1;
});
// clang-format on

bool pageMakesLinks() { return true; }
// True means the page took the snapshot, not that a link was made. The script slices out its own
// copy, so the bytes need not outlive the call.
bool shareThroughPage(const SnapshotBytes& snapshot) {
  return stickbox_page_share(snapshot.data(), static_cast<int>(snapshot.size())) == 1;
}
#else
bool pageMakesLinks() { return false; }
bool shareThroughPage(const SnapshotBytes&) { return false; }
#endif

bool sceneLinksWork() {
#ifdef STICKBOX_HAS_ZLIB
  return true;
#else
  return false;
#endif
}

std::string linkHolding(const SnapshotBytes& bytes, std::string& error) {
  std::optional<SnapshotBytes> packed = deflated(bytes);
  if (!packed) {
    error = "this build of the game makes no scene links";
    return {};
  }
  return std::string(kSceneLinkPage) + kSceneLinkKey + base64Url(packed->data(), packed->size());
}

std::string makeSceneLink(host::World& world, std::string& error) {
  return linkHolding(takeSnapshot(world), error);
}

bool startFromLink(host::World& world, const std::string& link, std::string& error) {
  world.step(0);
  return openSceneLink(world, link, error);
}

std::optional<SnapshotBytes> readSceneLink(const std::string& link, std::string& error) {
  if (link.size() > kMostLinkReadBytes) {
    error = "the link is too long to be a scene (" + std::to_string(link.size() >> 10) +
            " KB; at most " + std::to_string(kMostLinkReadBytes >> 10) + " KB)";
    return std::nullopt;
  }
  size_t key = link.find(kSceneLinkKey);
  // In "stickbox.html#scene=AbCd" the key is found at 13 and is 7 long, so the payload starts at
  // 20.
  std::string payload =
      key == std::string::npos ? link : link.substr(key + std::string_view(kSceneLinkKey).size());
  std::optional<SnapshotBytes> packed = fromBase64Url(payload);
  // An empty payload decodes without fault to no bytes, so it needs its own test.
  if (!packed || packed->empty()) {
    error = "the link holds no scene: it is not base64url (cut short or mistyped?)";
    return std::nullopt;
  }
  std::optional<SnapshotBytes> raw = inflated(*packed, error);
  if (!raw) return std::nullopt;
  // Any zlib stream of allowed size gets this far, whatever it holds.
  if (!looksLikeSnapshot(raw->data(), raw->size())) {
    error = "the link holds no Stickbox scene";
    return std::nullopt;
  }
  return raw;
}

bool openSceneLink(host::World& world, const std::string& link, std::string& error) {
  std::optional<SnapshotBytes> snapshot = readSceneLink(link, error);
  if (!snapshot) return false;
  if (restoreSnapshot(world, *snapshot, error)) return true;
  error = "the link's scene cannot be played: " + error;
  return false;
}

}  // namespace app
