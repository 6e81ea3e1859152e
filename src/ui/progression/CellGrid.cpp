/*
 * Computes where grid cells sit and how tall their content must be, treating a column count below
 * 1 as 1 to avoid dividing by zero.
 */
#include "ui/progression/CellGrid.h"

#include "engine/ui/RectTransform.h"

namespace game {

void CellGrid::Place(engine::RectTransform& cell, int index) const {
  const int cols = columns > 0 ? columns : 1;
  // With 3 columns, 100 x 50 cells and a gap of 10, index 4 is column 1, row 1: x = 120, y = -70.
  // Y is negative because rows run downward.
  cell.setAnchoredPosition({cellGap + static_cast<float>(index % cols) * (cellWidth + cellGap),
                            -cellGap - static_cast<float>(index / cols) * (cellHeight + cellGap)});
}

void CellGrid::FitContent(engine::RectTransform& content, int count) const {
  const int cols = columns > 0 ? columns : 1;
  // Rounds up so that a partly filled row counts: 7 cells in 3 columns need 3 rows.
  const int rows = (count + cols - 1) / cols;
  content.setSizeDelta({content.sizeDelta().x, cellGap + static_cast<float>(rows) * (cellHeight + cellGap)});
}

}  // namespace game
