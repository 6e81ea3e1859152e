#pragma once

namespace engine {
class RectTransform;
}

namespace game {

// How a screen lays out the cells it made from its template: in rows of `columns`, left to right
// and top to bottom from the top-left corner of its scrolled content, with a gap around each.
struct CellGrid {
  int columns = 1;
  float cellWidth = 0.0f;
  float cellHeight = 0.0f;
  float cellGap = 0.0f;

  // Puts cell number `index` (from 0) in its place.
  void Place(engine::RectTransform& cell, int index) const;
  // Makes the content tall enough for `count` cells, so that the list scrolls to the last one.
  void FitContent(engine::RectTransform& content, int count) const;
};

}  // namespace game
