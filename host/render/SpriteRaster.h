#pragma once
#include <string>
#include <vector>

#include "host/render/PictureSize.h"

struct SDL_Surface;

namespace host {

struct Sprite;

/// Pictures are rasterised at this many pixels per world unit: sharp at the closest zoom
/// (camera size 3 on a 1080-pixel-high screen).
constexpr float kRasterPixelsPerUnit = 180;
/// Largest side of a rasterised SVG, in pixels.
constexpr int kMaxRasterSide = 2048;
/// Largest side of a decoded PNG/JPEG picture, in pixels; larger ones are refused.
constexpr int kMaxPictureSide = 2048;

/// Pixel size at which an SVG sprite is rasterised (aspect kept, capped, at least 1×1).
void rasterSize(const Sprite& sprite, int& width, int& height);

/// The sprite's picture as an RGBA surface, rasterised or decoded once and kept for the run
/// (owned by the cache; do not free). Null when the picture cannot be drawn.
SDL_Surface* spriteSurface(const Sprite& sprite);

/// Decodes PNG/JPEG bytes into a new RGBA surface (the caller frees it); null with a reason when
/// the bytes are not a picture or are larger than kMaxPictureSide on a side, which the
/// decoder's own header reader says before anything is decoded. Safe on any thread.
SDL_Surface* decodePicture(const std::vector<unsigned char>& bytes, std::string& error);
/// Hands the cache a picture already decoded from `sprite.encoded` (the cache frees it), so
/// that drawing it decodes nothing again. Frame-loop thread.
void keepDecoded(const Sprite& sprite, SDL_Surface* surface);

}  // namespace host
