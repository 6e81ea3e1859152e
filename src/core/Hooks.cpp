/*
 * Pairs each slot of Hooks with the text name that scene files use for it; the name matches the
 * member's spelling, and a slot left out here cannot be reached through this list.
 */
#include "core/Hooks.h"

namespace game {

void Hooks::declare(engine::SlotList& list) {
  list.slot("gameController", gameController);
  list.slot("hero", hero);
  list.slot("ingamePanel", ingamePanel);
  list.slot("resultPanel", resultPanel);
  list.slot("bottomTapPanel", bottomTapPanel);
  list.slot("upgradePanel", upgradePanel);
  list.slot("costumePanel", costumePanel);
  list.slot("ratePanel", ratePanel);
  list.slot("informText", informText);
  list.slot("informPanel", informPanel);
  list.slot("tips", tips);
  list.slot("ads", ads);
  list.slot("gamesService", gamesService);
  list.slot("review", review);
  list.slot("share", share);
}

}  // namespace game
