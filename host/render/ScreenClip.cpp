#include "host/render/ScreenClip.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

constexpr int kMaxCorners = 16;

// One side of the rectangle: keeps the half-plane on the box's side of it.
struct Edge {
  int axis;      // 0: x, 1: y
  double limit;  // the line x = limit or y = limit
  bool keepBelow;
  double along(const SDL_Vertex& v) const { return axis == 0 ? v.position.x : v.position.y; }
  bool inside(const SDL_Vertex& v) const {
    return keepBelow ? along(v) <= limit : along(v) >= limit;
  }
};

Uint8 mix(Uint8 a, Uint8 b, double t) {
  return static_cast<Uint8>(std::clamp(std::lround(a + (b - a) * t), 0L, 255L));
}

float mix(float a, float b, double t) { return static_cast<float>(a + (double(b) - a) * t); }

SDL_Vertex crossing(const SDL_Vertex& a, const SDL_Vertex& b, const Edge& e) {
  double t = (e.limit - e.along(a)) / (e.along(b) - e.along(a));
  SDL_Vertex v;
  v.position = {mix(a.position.x, b.position.x, t), mix(a.position.y, b.position.y, t)};
  // Exactly on the line whatever the rounding: nothing may reach past the screen.
  (e.axis == 0 ? v.position.x : v.position.y) = static_cast<float>(e.limit);
  v.tex_coord = {mix(a.tex_coord.x, b.tex_coord.x, t), mix(a.tex_coord.y, b.tex_coord.y, t)};
  v.color = {mix(a.color.r, b.color.r, t), mix(a.color.g, b.color.g, t),
             mix(a.color.b, b.color.b, t), mix(a.color.a, b.color.a, t)};
  return v;
}

// One pass of Sutherland–Hodgman against one side.
int clipAgainst(const SDL_Vertex* in, int n, const Edge& e, SDL_Vertex* out) {
  int m = 0;
  for (int i = 0; i < n; ++i) {
    const SDL_Vertex& a = in[i];
    const SDL_Vertex& b = in[(i + 1) % n];
    bool aIn = e.inside(a), bIn = e.inside(b);
    if (aIn) out[m++] = a;
    if (aIn != bIn) out[m++] = crossing(a, b, e);
  }
  return m;
}

bool samePoint(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y;
}

void addFan(const SDL_Vertex* corners, int n, std::vector<SDL_Vertex>& v, std::vector<int>& idx) {
  int base = static_cast<int>(v.size());
  v.insert(v.end(), corners, corners + n);
  for (int i = 1; i + 1 < n; ++i) idx.insert(idx.end(), {base, base + i, base + i + 1});
}

bool sameColour(const SDL_Color& a, const SDL_Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Four corners in one colour going round an upright rectangle, its picture upright too. SDL
// copies one as a rectangle when its two triangles share the top-left to bottom-right
// diagonal; started at the top left, SDL 2.26 drew nothing of a picture clipped to the
// screen's edges, so the fan starts at the bottom right.
bool uprightRectangle(SDL_Vertex* c, int n) {
  if (n != 4) return false;
  for (int i = 0; i < 4; ++i) {
    const SDL_Vertex& a = c[i];
    const SDL_Vertex& b = c[(i + 1) % 4];
    bool alongX = a.position.y == b.position.y, alongY = a.position.x == b.position.x;
    if (alongX == alongY || !sameColour(a.color, b.color)) return false;
    if (alongX ? a.tex_coord.y != b.tex_coord.y : a.tex_coord.x != b.tex_coord.x) return false;
  }
  int bottomRight = 0;
  for (int i = 1; i < 4; ++i)
    if (c[i].position.x + c[i].position.y > c[bottomRight].position.x + c[bottomRight].position.y)
      bottomRight = i;
  std::rotate(c, c + bottomRight, c + 4);
  return true;
}

}  // namespace

int clipToBox(const SDL_Vertex* in, int n, PixelBox box, SDL_Vertex* out) {
  if (n < 3 || clippedCapacity(n) > kMaxCorners) return 0;
  for (int i = 0; i < n; ++i)
    if (!std::isfinite(in[i].position.x) || !std::isfinite(in[i].position.y)) return 0;
  SDL_Vertex a[kMaxCorners], b[kMaxCorners];
  std::copy(in, in + n, a);
  const Edge edges[4] = {
      {0, box.x0, false}, {0, box.x1, true}, {1, box.y0, false}, {1, box.y1, true}};
  int m = n;
  SDL_Vertex* from = a;
  SDL_Vertex* to = b;
  for (const Edge& e : edges) {
    m = clipAgainst(from, m, e, to);
    if (m < 3) return 0;
    std::swap(from, to);
  }
  // A corner on a side comes out twice: once is enough.
  int k = 0;
  for (int i = 0; i < m; ++i)
    if (k == 0 || !samePoint(from[i], out[k - 1])) out[k++] = from[i];
  if (k > 1 && samePoint(out[0], out[k - 1])) --k;
  return k >= 3 ? k : 0;
}

void addOnScreen(const SDL_Vertex (&quad)[4], int width, int height,
                 std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
  SDL_Vertex shown[clippedCapacity(4)];
  int n = clipToBox(quad, 4, {0, 0, float(width), float(height)}, shown);
  if (n == 0) return;
  if (uprightRectangle(shown, n)) return addFan(shown, n, vertices, indices);
  float x0 = shown[0].position.x, x1 = x0, y0 = shown[0].position.y, y1 = y0;
  for (int i = 1; i < n; ++i) {
    x0 = std::min(x0, shown[i].position.x);
    x1 = std::max(x1, shown[i].position.x);
    y0 = std::min(y0, shown[i].position.y);
    y1 = std::max(y1, shown[i].position.y);
  }
  if (x1 - x0 <= kRasterTile && y1 - y0 <= kRasterTile) return addFan(shown, n, vertices, indices);
  SDL_Vertex piece[clippedCapacity(clippedCapacity(4))];
  for (float ty = std::floor(y0); ty < y1; ty += kRasterTile)
    for (float tx = std::floor(x0); tx < x1; tx += kRasterTile) {
      PixelBox tile{tx, ty, std::min(tx + kRasterTile, x1), std::min(ty + kRasterTile, y1)};
      if (int m = clipToBox(shown, n, tile, piece)) addFan(piece, m, vertices, indices);
    }
}

}  // namespace host
