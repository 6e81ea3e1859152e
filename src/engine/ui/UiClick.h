#pragma once
#include <string>

#include "engine/ui/Button.h"

// What the headless runner uses for `click NAME`.
namespace engine::ui {

// Why a tap could not press the button now: "hidden" (it or an ancestor is inactive), "not
// interactable" (switched off, or its component disabled); empty when it can be pressed.
std::string whyNotClickable(const Button& button);
// Presses and releases the button as a tap on it would; false (and nothing happens) when
// whyNotClickable has a reason.
bool click(Button& button);
// The path of the raycast target that would take a tap at the middle of the button instead of
// it (a panel lying over it); empty when the tap would reach the button.
std::string whatCovers(const Button& button);

}  // namespace engine::ui
