/*
 * Wraps a Cairo drawing in a move-only object, so that painters can return it by value and exactly
 * one owner frees it.
 */
#pragma once

#include <cairo.h>

// An ARGB32 Cairo image surface with its drawing context; owns both.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(Canvas&& other) noexcept;
  Canvas& operator=(Canvas&& other) noexcept;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Lent to the caller, who must not destroy it; null once the canvas has been moved from.
  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void release();

  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};
