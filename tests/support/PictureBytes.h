#pragma once
// Encoded pictures made on the spot for web and house-ad tests.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace game_test {

/// A PNG of w × h pixels of one colour.
inline std::string pngBytes(int w, int h, uint32_t rgba = 0xff8020ff) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA8888);
  SDL_FillRect(s, nullptr, rgba);
  // Named by process too: suites run in parallel, and each removes its file when done.
  auto path = std::filesystem::temp_directory_path() /
              ("stickbox_png_" + std::to_string(::getpid()) + "_" + std::to_string(w) + "x" +
               std::to_string(h) + "_" + std::to_string(rgba) + ".png");
  IMG_SavePNG(s, path.string().c_str());
  SDL_FreeSurface(s);
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(path);
  return bytes;
}

/// The start of a PNG that claims w × h pixels: enough for the size check, nothing to decode.
inline std::string pngHeaderOnly(uint32_t w, uint32_t h) {
  std::string b = "\x89PNG\r\n\x1a\n";
  b += std::string("\0\0\0\x0dIHDR", 8);
  for (uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xff);
  b += std::string("\x08\x06\0\0\0", 5);
  b += std::string(64, '\x55');
  return b;
}

/// A JPEG of w × h pixels of one colour.
inline std::string jpegBytes(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 40, 120, 200));
  std::vector<char> bytes(size_t(w) * h * 3 + 4096);
  SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
  IMG_SaveJPG_RW(s, out, 0, 80);
  std::string encoded(bytes.data(), static_cast<size_t>(SDL_RWtell(out)));
  SDL_RWclose(out);
  SDL_FreeSurface(s);
  return encoded;
}

/// A JPEG header for w × h pixels hidden behind a TEM marker (which has no length): a reader
/// that takes two length bytes after every marker skips 65 KB to a decoy frame of 16 × 16.
inline std::string jpegBehindTem(uint16_t w, uint16_t h) {
  auto be16 = [](uint16_t v) { return std::string{char(v >> 8), char(v & 0xff)}; };
  std::string b = "\xFF\xD8\xFF\x01";  // SOI, TEM
  b += "\xFF\xC0" + be16(11) + "\x08" + be16(h) + be16(w) + std::string("\x01\x01\x11\x00", 4);
  b += "\xFF\xDA" + be16(8) + std::string("\x01\x01\x00\x00\x3F\x00", 6);  // SOS
  b.resize(4 + 0xFFC0, '\0');  // where the two bytes after TEM (FF C0) send a naive reader
  b += "\xFF\xC0" + be16(11) + "\x08" + be16(16) + be16(16) + std::string("\x01\x01\x11\x00", 4);
  b += "\xFF\xD9";
  return b;
}

}  // namespace game_test
