/*
 * Presses a button directly, without a pointer event, and separately raycasts at its middle to see
 * what a real tap would hit. click() does not consult whatCovers(), so a covered button is still
 * pressed.
 */
#include "engine/ui/UiClick.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"

namespace engine::ui {

std::string whyNotClickable(const Button& button) {
  // Tested first, so a button both hidden and switched off reports "hidden".
  if (!button.object().activeInHierarchy()) return "hidden";
  if (!button.isActiveAndEnabled() || !button.interactable()) return "not interactable";
  return {};
}

bool click(Button& button) {
  if (!whyNotClickable(button).empty()) return false;
  button.pointerDown();
  button.pointerUp(true);
  return true;
}

std::string whatCovers(const Button& button) {
  UiNode node = RectTransform::resolve(button.object());
  Vec2 centre{node.rect.x + node.rect.w * 0.5f, node.rect.y + node.rect.h * 0.5f};
  // Back to pointer coordinates through the button's root canvas.
  const Canvas* canvas = nullptr;
  // The loop does not stop at the first canvas found: later ones overwrite it, which leaves the
  // outermost.
  for (const Object* o = &button.object(); o; o = o->parent())
    if (auto* c = o->getComponent<Canvas>()) canvas = c;
  Vec2 pointer = canvas ? canvas->toPointer(centre) : Vec2{centre.x, 1920.0f - centre.y};
  auto hit = button.object().engine().service<UiEventSystem>().raycast(pointer);
  if (!hit) return {};
  if (UiEventSystem::buttonFor(hit.graphic) == &button) return {};
  return hit.graphic->object().path();
}

}  // namespace engine::ui
