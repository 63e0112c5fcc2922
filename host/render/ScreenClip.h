#pragma once
#include <SDL2/SDL_render.h>

#include <vector>

namespace host {

/// A rectangle of screen pixels, [x0, x1] × [y0, y1].
struct PixelBox {
  float x0, y0, x1, y1;
};

/// Most corners a convex polygon of `n` corners can have once clipped to a rectangle.
constexpr int clippedCapacity(int n) { return n + 4; }

/// Clips a convex polygon (corners in order, either winding, at most 12) to a rectangle,
/// carrying texture coordinates and colours along. Writes the corners left to `out` (room for
/// clippedCapacity(n)) and returns how many; 0 when nothing is inside. Pictures are placed by
/// an affine map, so the coordinates carried along stay exact.
int clipToBox(const SDL_Vertex* in, int n, PixelBox box, SDL_Vertex* out);

/// Triangles for SDL_RenderGeometry covering the part of a convex quad (corners in order) that
/// lies on a screen of `width` × `height` pixels, appended to `vertices` and `indices`.
/// What SDL 2.26's software rasteriser is handed stays within what it can draw: an upright
/// rectangle goes as one quad it copies as a rectangle; anything else in tiles of at most
/// kRasterTile pixels a side, since its triangle filler overflows on large triangles.
void addOnScreen(const SDL_Vertex (&quad)[4], int width, int height,
                 std::vector<SDL_Vertex>& vertices, std::vector<int>& indices);

/// Side of the tiles a turned picture is drawn in, in pixels.
constexpr int kRasterTile = 128;

}  // namespace host
