#pragma once
#include <cmath>

namespace host {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;
/// How far from the origin anything may be placed, in world units, on either axis. Beyond it a
/// float keeps too few digits for the physics to tell a stickman's parts apart.
constexpr double kWorldLimit = 1e6;

/// A 2D vector in world units (x right, y up) or screen pixels.
struct Vec2 {
  float x = 0, y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  Vec2& operator*=(float s) { return *this = *this * s; }
  constexpr bool operator==(const Vec2&) const = default;

  float magnitude() const { return std::sqrt(x * x + y * y); }
  constexpr float sqrMagnitude() const { return x * x + y * y; }
  /// Unit vector; a vector of length 0.00001 or less normalises to zero.
  Vec2 normalized() const {
    float m = magnitude();
    return m > 1e-5f ? Vec2{x / m, y / m} : Vec2{};
  }
  static float distance(Vec2 a, Vec2 b) { return (a - b).magnitude(); }
  static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  /// Turns by an angle in degrees, counter-clockwise.
  Vec2 rotated(float degrees) const {
    if (degrees == 0) return *this;
    float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {c * x - s * y, s * x + c * y};
  }
  /// Direction of this vector in degrees counter-clockwise from +x, in (-180, 180].
  float angle() const { return std::atan2(y, x) * kRadToDeg; }
  static Vec2 fromAngle(float degrees) { return Vec2{1, 0}.rotated(degrees); }
};

inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

/// A 3D vector: positions carry a z for draw depth, angles are Euler degrees.
struct Vec3 {
  float x = 0, y = 0, z = 0;

  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

  constexpr Vec2 xy() const { return {x, y}; }
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
};

/// Wraps an angle in degrees into (-180, 180].
inline float wrapAngle(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  if (a > 180.0f) a -= 360.0f;
  if (a <= -180.0f) a += 360.0f;
  return a;
}

/// Smallest signed difference b - a in degrees.
inline float deltaAngle(float a, float b) { return wrapAngle(b - a); }

inline float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

/// An RGBA colour, each channel 0 to 1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
};

}  // namespace host
