/*
 * Binds a list row to its scene data and, when picked, passes its level to the controller's show;
 * without a controller a tap does nothing.
 */
#include "scenes/ShowcaseRow.h"

#include "engine/core/Fields.h"
#include "scenes/ShowcaseController.h"

namespace scenes {

void ShowcaseRow::declare(engine::Fields& f) {
  f.value("level", level);
  f.ref("controller", controller);
  f.ref("caption", caption);
  f.ref("thumb", thumb);
  f.value("captionText", captionText);
  f.action("Pick", [this] { pick(); });
}

void ShowcaseRow::pick() {
  if (controller) controller->show(level);
}

}  // namespace scenes
