#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

// An RGBA colour with components in 0..1; the painters mix and shade these instead of
// spelling out every tone by hand.
struct Color {
  double r = 0, g = 0, b = 0, a = 1;

  static Color hex(std::uint32_t rgb, double alpha = 1.0) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
  }

  // h in turns (0..1, wraps), s and v in 0..1.
  static Color hsv(double h, double s, double v, double alpha = 1.0) {
    h = h - std::floor(h);
    double i = std::floor(h * 6.0);
    double f = h * 6.0 - i;
    double p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
    switch (static_cast<int>(i) % 6) {
      case 0: return {v, t, p, alpha};
      case 1: return {q, v, p, alpha};
      case 2: return {p, v, t, alpha};
      case 3: return {p, q, v, alpha};
      case 4: return {t, p, v, alpha};
      default: return {v, p, q, alpha};
    }
  }

  Color mix(const Color& o, double t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
  }
  Color lighter(double t) const { return mix({1, 1, 1, a}, t); }
  Color darker(double t) const { return mix({0, 0, 0, a}, t); }
  Color alpha(double newAlpha) const { return {r, g, b, newAlpha}; }
  // Pushes saturation up or down around the colour's own grey.
  Color saturate(double t) const {
    double grey = (r + g + b) / 3.0;
    auto f = [&](double c) { return std::clamp(grey + (c - grey) * (1.0 + t), 0.0, 1.0); };
    return {f(r), f(g), f(b), a};
  }
};
