/*
 * Asks the local service screens whether one is showing.
 */
#include "services/ServiceWindows.h"

#include "sdk/LocalScreen.h"

namespace game {

bool ServiceWindowShowing() { return sdk::LocalScreen::anyShowing(); }

}  // namespace game
