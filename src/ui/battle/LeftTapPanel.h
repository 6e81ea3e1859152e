#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace game {

// A strip of tab images, each swapping between a plain look ("icon<n>b") and a selected look
// ("icon<n>"), n counted from 1.
class LeftTapPanel : public engine::Cloneable<LeftTapPanel> {
 public:
  void start() override;
  // Selects the tab at index (a valid tab index); selecting the selected tab does nothing.
  void SelectAction(int index);

  void declare(engine::Fields& f) override;
  std::string typeName() const override { return "LeftTapPanel"; }

  // One image per tab (scene).
  engine::RefList<engine::Image> tabImages;
  // The selected tab; -1 for none.
  int selectedIndex = -1;

 private:
  void setLook(int index, bool selected);
};

}  // namespace game
