/*
 * Swaps sprites on a strip of tabs so that the selected one stands out: start paints them all
 * plain, then SelectAction repaints just the two that change.
 */
#include "ui/battle/LeftTapPanel.h"

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "foundation/AssetBundleCenter.h"

namespace game {

void LeftTapPanel::setLook(int index, bool selected) {
  if (index < 0 || index >= static_cast<int>(tabImages.size())) return;
  engine::Image* image = tabImages[index];
  if (!image) return;
  // Index 2 gives "icon3" when selected and "icon3b" when plain.
  std::string name = "icon" + std::to_string(index + 1) + (selected ? "" : "b");
  image->setSprite(AssetBundleCenter::Instance().LoadAsset<engine::Sprite>(name));
}

void LeftTapPanel::start() {
  for (int i = 0; i < static_cast<int>(tabImages.size()); ++i) setLook(i, false);
}

void LeftTapPanel::SelectAction(int index) {
  if (index == selectedIndex) return;
  int previous = selectedIndex;
  selectedIndex = index;
  // At -1 no tab was selected before, so there is none to repaint.
  if (previous >= 0) setLook(previous, false);
  setLook(index, true);
}

void LeftTapPanel::declare(engine::Fields& f) {
  f.ref("tabImages", tabImages);
  f.value("selectedIndex", selectedIndex);
}

}  // namespace game
