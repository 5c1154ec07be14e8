// Small value types shared by the whole engine: vectors, colours and angle helpers.
#pragma once

#include <cmath>

namespace tb {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  // Compares exactly, with no tolerance, so values that differ only by rounding are unequal.
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vec2 can be passed wherever a Vec3 is expected and lands at z = 0.
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 XY() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  // t is not clamped: from 0 to 10, t = 1.5 gives 15. Pass it through Clamp01 first where
  // overshoot is unwanted.
  static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

struct Color {
  // A default Color is opaque white, unlike the vectors, which start at zero.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // #RRGGBB or #RRGGBBAA; returns white for anything else.
  static Color Hex(const char* hex);
  // Blends alpha like the other channels and, as in Vec3::Lerp, lets t run past 0..1.
  static constexpr Color Lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
  }
};

inline constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// Angles read back from a transform are always in [0, 360).
inline float NormalizeAngle(float degrees) {
  // fmod keeps the sign of its input, so negatives need one more turn: 725 gives 5, while -450
  // gives -90 and then 270.
  float a = std::fmod(degrees, 360.0f);
  if (a < 0)
    a += 360.0f;
  if (a >= 360.0f)
    a = 0.0f;  // fmod of a tiny negative can round up to 360
  return a;
}

// Wraps each axis on its own: (-90, 360, 725) becomes (270, 0, 5).
inline Vec3 NormalizeAngles(Vec3 e) {
  return {NormalizeAngle(e.x), NormalizeAngle(e.y), NormalizeAngle(e.z)};
}

// NaN fails both comparisons and comes back unchanged.
inline float Clamp01(float t) {
  return t < 0 ? 0 : (t > 1 ? 1 : t);
}

// Turns counter-clockwise when y points up: (1, 0) by 90 degrees gives about (0, 1). The result is
// not exact, since kDegToRad is a rounded float, so avoid comparing it with ==.
inline Vec2 RotateDeg(Vec2 v, float degrees) {
  float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace tb
