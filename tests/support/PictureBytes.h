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

namespace web_test {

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

}  // namespace web_test
