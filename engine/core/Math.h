// Small value types for positions, rotations and colours, and the float helpers the game uses.
// Rotations are unit quaternions; Euler angles are degrees applied Z, then X, then Y.
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// Vectors, quaternions and colours are plain values: operators return new ones, and only the
// compound assignments change their left side. Interpolation runs through Clamp01 except in the
// functions named LerpUnclamped. A rotation is built by AngleAxis or Euler, combined with the
// quaternion product, applied to a Vec3 with the other operator*, and read back by EulerAngles.
// That path relies on unit length, which the product and Inverse do not restore themselves;
// Normalized does.
constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

// The upper bound is applied last, so hi wins if lo is greater than hi. A NaN v passes through
// unchanged.
inline float Clamp(float v, float lo, float hi) {
  return std::min(std::max(v, lo), hi);
}
inline float Clamp01(float v) {
  return Clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
// t may overshoot: from 0 to 10, t = 1.5 gives 15, where Lerp stops at 10.
inline float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}
// Ping-pong of t over [0, length]; a length of 0 or less gives 0.
inline float PingPong(float t, float length) {
  // Written as a negated test so that a NaN length also gives 0.
  if (!(length > 0.0f)) return 0.0f;
  // One full cycle is there and back, 2 * length. With length 2, t = 3 leaves m = 3 and the result
  // is 2 - |3 - 2| = 1. Taking fabs first mirrors negative t.
  float m = std::fmod(std::fabs(t), 2.0f * length);
  return length - std::fabs(m - length);
}

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
  Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  static Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * Clamp01(t); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Lets a Vec2 go wherever a Vec3 is taken, with z set to 0; the way back has to be asked for
  // through xy().
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engines do
  Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vec3& operator-=(Vec3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  Vec3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  bool operator==(const Vec3&) const = default;
  Vec2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  Vec3 Normalized() const {
    float l = Length();
    // A vector too short to have a usable direction gives the zero vector instead of dividing by
    // nearly 0, so the result is not always of length 1.
    return l > 1e-12f ? *this / l : Vec3{};
  }
  static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
  static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * Clamp01(t); }
  static Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static constexpr Vec3 Zero() { return {0, 0, 0}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Up() { return {0, 1, 0}; }
};

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  // Compares components exactly. q and -q turn a vector the same way yet compare unequal.
  bool operator==(const Quat&) const = default;
  static constexpr Quat Identity() { return {}; }
  // Not commutative: in a * b, b acts on a vector first and a second.
  Quat operator*(Quat q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  // Expands q * v * q^-1 into two cross products, which holds only for a unit quaternion. A 90
  // degree turn about Y takes (0, 0, 1) to (1, 0, 0).
  Vec3 operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
  }
  // Flipping the vector part is the inverse only at unit length; there is no division by the
  // squared length.
  Quat Inverse() const { return {-x, -y, -z, w}; }
  Quat Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    return l > 1e-12f ? Quat{x / l, y / l, z / l, w / l} : Quat{};
  }
  static Quat AngleAxis(float degrees, Vec3 axis) {
    Vec3 a = axis.Normalized();
    // Quaternions store half the angle: 90 degrees gives h = 45 degrees, so sine and cosine are
    // both about 0.707.
    float h = degrees * kDeg2Rad * 0.5f, s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
  }
  // Degrees; applied Z first, then X, then Y (the usual game-engine order).
  static Quat Euler(Vec3 deg) {
    return AngleAxis(deg.y, {0, 1, 0}) * AngleAxis(deg.x, {1, 0, 0}) * AngleAxis(deg.z, {0, 0, 1});
  }
  Vec3 EulerAngles() const;  // degrees in [0, 360)
  static Quat Slerp(Quat a, Quat b, float t);
};

// Reads the angles from entries of the rotation matrix, written out in quaternion terms. The
// result may differ from the angles given to Euler while meaning the same rotation: an X of 100
// comes back as 80 with Y and Z turned by 180.
inline Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): R = Ry * Rx * Rz.
  float sinx = 2.0f * (w * x - y * z);
  // Rounding can push the value slightly past 1, where asin would return NaN.
  sinx = Clamp(sinx, -1.0f, 1.0f);
  float ex = std::asin(sinx);
  float ey, ez;
  if (std::fabs(sinx) < 0.9999f) {
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
  } else {
    // With X near 90 or -90 degrees, Y and Z turn about the same line and both atan2 arguments
    // above approach 0. Z is fixed at 0 and Y takes the whole turn: Euler of (90, 30, 10) reads
    // back as about (90, 20, 0).
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
    ez = 0.0f;
  }
  auto wrap = [](float rad) {
    float d = rad * kRad2Deg;
    d = std::fmod(d, 360.0f);
    // fmod keeps the sign, so -30 becomes 330 here.
    if (d < 0) d += 360.0f;
    return d;
  };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

inline Quat Quat::Slerp(Quat a, Quat b, float t) {
  t = Clamp01(t);
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // b and -b are the same rotation; negating one when the dot product is negative makes the blend
  // take the shorter way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // For nearly equal rotations sin(th) approaches 0 and the division below would break down, and a
  // dot product rounded above 1 would make acos NaN. A straight blend, normalized again, is close
  // enough at such small angles.
  if (d > 0.9995f) {
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t}
        .Normalized();
  }
  float th = std::acos(d), s = std::sin(th);
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

// The default is opaque white, so multiplying by it as a tint changes nothing.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static Color Lerp(Color p, Color q, float t) {
    t = Clamp01(t);
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t,
            p.a + (q.a - p.a) * t};
  }
  // "#RRGGBB" or "#RRGGBBAA" (the leading '#' optional); false on anything else.
  [[nodiscard]] static bool FromHex(const char* text, Color& out);
};

// Writes out only after the whole text has passed, so a failed call leaves it untouched. "#FF8000"
// gives 255, 128 and 0, stored as 1, about 0.502 and 0, with alpha 1.
inline bool Color::FromHex(const char* text, Color& out) {
  if (!text) return false;
  if (*text == '#') ++text;
  // Alpha starts at 255, so the six-digit form is opaque.
  unsigned v[4] = {0, 0, 0, 255};
  int n = 0;
  // Testing text[0] before text[1] keeps the read from passing the terminator. The loop stops at a
  // lone last digit or after four pairs.
  for (; text[0] && text[1] && n < 4; text += 2, ++n) {
    auto hex = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    int hi = hex(text[0]), lo = hex(text[1]);
    if (hi < 0 || lo < 0) return false;
    v[n] = static_cast<unsigned>(hi * 16 + lo);
  }
  // Characters left over mean an odd digit count or more than eight digits; the count check turns
  // down empty and too short texts.
  if (*text != '\0' || (n != 3 && n != 4)) return false;
  out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
  return true;
}

}  // namespace engine
