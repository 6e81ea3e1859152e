#pragma once

namespace engine {

// What a tween does while the object that owns it is inactive in the hierarchy (the owner: the
// tweened object, or the object of the tweened component).
enum class OwnerDeactivation {
  Keep,   // goes on as if nothing happened (the default: a panel may slide out, then hide itself)
  Pause,  // stands still while the owner is inactive and goes on when it is active again
  Kill,   // is killed when the owner is deactivated (onKill is called)
};

}  // namespace engine
