#pragma once
#include <cmath>
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

// What a value tween changes.
enum class TweenValueKind : std::uint8_t { Float, Vec2, Vec3, Color };

// Any tweened value packed into four floats (x y z w, or r g b a), so that every kind of tween
// shares one stepping path and lives in the same pooled slot.
struct TweenValue {
  float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};

  static TweenValue of(float x) { return {{x, 0.0f, 0.0f, 0.0f}}; }
  static TweenValue of(Vec2 p) { return {{p.x, p.y, 0.0f, 0.0f}}; }
  static TweenValue of(Vec3 p) { return {{p.x, p.y, p.z, 0.0f}}; }
  static TweenValue of(Color c) { return {{c.r, c.g, c.b, c.a}}; }
  template <class T>
  T as() const;

  friend TweenValue operator+(TweenValue a, TweenValue b) {
    for (int i = 0; i < 4; ++i) a.v[i] += b.v[i];
    return a;
  }
  friend TweenValue operator-(TweenValue a, TweenValue b) {
    for (int i = 0; i < 4; ++i) a.v[i] -= b.v[i];
    return a;
  }
  friend TweenValue operator*(TweenValue a, float s) {
    for (float& x : a.v) x *= s;
    return a;
  }
  TweenValue rounded() const {
    TweenValue r = *this;
    for (float& x : r.v) x = std::round(x);
    return r;
  }
};

template <>
inline float TweenValue::as<float>() const { return v[0]; }
template <>
inline Vec2 TweenValue::as<Vec2>() const { return {v[0], v[1]}; }
template <>
inline Vec3 TweenValue::as<Vec3>() const { return {v[0], v[1], v[2]}; }
template <>
inline Color TweenValue::as<Color>() const { return {v[0], v[1], v[2], v[3]}; }

template <class T>
constexpr TweenValueKind tweenValueKind();
template <>
constexpr TweenValueKind tweenValueKind<float>() { return TweenValueKind::Float; }
template <>
constexpr TweenValueKind tweenValueKind<Vec2>() { return TweenValueKind::Vec2; }
template <>
constexpr TweenValueKind tweenValueKind<Vec3>() { return TweenValueKind::Vec3; }
template <>
constexpr TweenValueKind tweenValueKind<Color>() { return TweenValueKind::Color; }

}  // namespace engine
