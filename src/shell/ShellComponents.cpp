/*
 * Ties each type name to its shell component class in the registry passed in; nothing is created
 * here.
 */
#include "shell/ShellComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "foundation/BackButtonSupportPanel.h"
#include "shell/AlertView.h"
#include "shell/BrisvaleCanvasAspectRatio.h"
#include "shell/DelayTweenWindow.h"
#include "shell/InformPanel.h"
#include "shell/InformText.h"
#include "shell/GameTipController.h"
#include "shell/IntroScene.h"
#include "shell/ProloguePanel.h"
#include "shell/TweenWindow.h"

namespace game {

// The strings are the keys scene files use, so renaming one cuts off the scenes that name it.
// Where a class shows its typeName, as InformText does, it returns the same text; keep the two in
// step.
void RegisterShellComponents(engine::ComponentRegistry& registry) {
  registry.add<BackButtonSupportPanel>("BackButtonSupportPanel");
  registry.add<IntroScene>("IntroScene");
  registry.add<GameTipController>("GameTipController");
  registry.add<ProloguePanel>("ProloguePanel");
  registry.add<AlertView>("AlertView");
  registry.add<InformPanel>("InformPanel");
  registry.add<InformText>("InformText");
  registry.add<BrisvaleCanvasAspectRatio>("BrisvaleCanvasAspectRatio");
  registry.add<TweenWindow>("TweenWindow");
  registry.add<DelayTweenWindow>("DelayTweenWindow");
}

}  // namespace game
