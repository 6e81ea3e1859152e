#pragma once
#include <string>

#include "core/Hooks.h"
#include "battle/GameController.h"
#include "battle/Hero.h"
#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/ui/Label.h"
#include "ui/battle/BottomTapPanel.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace game {

// The battle's heads-up display: the silver, tiger-oil and ranking-point counters, the boss
// timer, the bottom area with the tab bar, the leaderboard and achievement buttons. It also owns
// the back key of the whole battle scene: the top panel of the back-button stack first, then the
// exit panel in normal play, or the stop-challenge question during a boss challenge.
class InGamePanel : public engine::Cloneable<InGamePanel>, public InGamePanelHook {
 public:
  static constexpr float reloadLifeTime = 10.0f;
  static constexpr int ruviActiveDamage = 50;

  void start() override;
  void update() override;

  // The counters, each from the live session.
  void RefreshCoinText() override;
  void RefreshTigerOilText() override;
  // Shows the ranking points and flashes the label yellow; flashes in quick succession add up
  // and the label ends white.
  void RefreshRankgPoint() override;
  // Buttons.
  void ShowLeaderboard();
  void ShowAchivement();
  // Called by the battle controller when a challenge starts and when normal play returns.
  void ShowBossGame() override;
  void ShowNormalGame() override;
  engine::Label* TimeText() override { return timeText.get(); }

  void declare(engine::Fields& f) override;
  std::string typeName() const override { return "InGamePanel"; }

  // Scene references.
  engine::Ref<engine::Label> stageText;  // no operation writes it
  engine::Ref<engine::Label> rankingPointText;
  engine::Ref<engine::Label> timeText;    // written by the challenge countdown
  engine::Ref<engine::Label> coinLabel;
  engine::Ref<engine::Label> diamondLabel;
  engine::Ref<engine::Object> bottomRoot;
  engine::Ref<BottomTapPanel> bottomTapPanel;
  engine::Ref<engine::Object> exitPanel;
  engine::Ref<engine::Object> optionPanel;  // opened by the options button, not by the HUD
  engine::Ref<GameController> gameController;
  engine::Ref<engine::Object> timerRoot;
  // The prologue, instantiated under the HUD on the very first run only.
  engine::Template prologueTemplate;

 private:
  void handleBackKey();
  // Enter: the default button of the top panel (the alert, above them all, takes it itself).
  void handleConfirmKey();
  void askStopChallenge();

  engine::Handle<Hero> hero;
  // The prologue made at start, while it lasts: the back key is ignored under it.
  engine::Handle<engine::Object> prologue;
};

}  // namespace game
