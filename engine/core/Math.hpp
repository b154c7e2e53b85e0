#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

// Small value types of the world: positions are pixels of the race camera, z is depth.
struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y); }
    [[nodiscard]] constexpr float Dot(Vec2 o) const { return x * o.x + y * o.y; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr explicit Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    [[nodiscard]] constexpr Vec2 XY() const { return {x, y}; }
    // Component-wise product, as scales combine.
    [[nodiscard]] constexpr Vec3 Scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    [[nodiscard]] float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

// Linear RGBA, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    [[nodiscard]] constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace Math {

inline constexpr float PI = std::numbers::pi_v<float>;
inline constexpr float TWO_PI = 2 * PI;
inline constexpr float HALF_PI = PI / 2;
inline constexpr float QUARTER_PI = PI / 4;
inline constexpr float DEG_TO_RAD = PI / 180.f;
inline constexpr float RAD_TO_DEG = 180.f / PI;

constexpr float ToDegrees(float radians) { return radians * 180.f / PI; }
constexpr float ToRadians(float degrees) { return degrees * PI / 180.f; }

constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
constexpr Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
constexpr float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// std::fmod by a positive, finite `divisor`, to the bit, but without the library call for the
// values the game wraps every step: those within two divisors of zero, where one exact
// subtraction (the operands are within a factor of two) is the remainder. -divisor itself is left
// to fmod for its negative zero.
inline float Fmod(float value, float divisor) {
    if (std::fabs(value) < divisor) return value;
    if (value >= divisor && value < 2 * divisor) return value - divisor;
    if (value < -divisor && value > -2 * divisor) return value + divisor;
    return std::fmod(value, divisor);
}

// Shortest signed turn from `from` to `to`, both in degrees; the result lies in (-180, 180].
inline float DeltaAngleDegrees(float from, float to) {
    float d = Fmod(to - from, 360.f);
    if (d <= -180.f) d += 360.f;
    if (d > 180.f) d -= 360.f;
    return d;
}

// The same shortest turn for angles in radians, worked out in degrees.
inline float DeltaAngleRadians(float from, float to) { return ToRadians(DeltaAngleDegrees(ToDegrees(from), ToDegrees(to))); }

// Rotates a vector counter-clockwise by an angle in degrees.
inline Vec2 Rotate(Vec2 v, float degrees) {
    const float r = degrees * DEG_TO_RAD;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace Math
