#pragma once
#include "foundation/BackButtonSupportPanel.h"
#include "foundation/SceneSingleton.h"

namespace game {

// A one-of-a-kind panel of the scene (found, cloned from its template or made on first use, like
// SceneSingleton) that joins the back-button stack whenever it is shown.
template <class T>
class BackButtonSupportSingleton : public SceneSingleton<T, BackButtonSupportPanel> {};

}  // namespace game
