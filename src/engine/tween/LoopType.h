#pragma once

namespace engine {

// What a tween does when one pass ends and another begins.
enum class LoopType {
  Restart,      // start over from the start value
  Yoyo,         // run back to the start value, then forward again (back-and-forth)
  Incremental,  // carry on from the end value by the same change (not for sequences: they restart)
};

}  // namespace engine
