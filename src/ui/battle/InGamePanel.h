#pragma once
#include <string>

#include "battle/BattleHooks.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Label;
class Object;
}  // namespace engine

namespace game {

class BottomTapPanel;
class GameController;
class Hero;

// The battle's heads-up display: the silver, tiger-oil and ranking-point counters, the boss
// timer, the bottom area with the tab bar, the leaderboard and achievement buttons. It also owns
// the back key of the whole battle scene: the top panel of the back-button stack first, then the
// exit panel in normal play, or the stop-challenge question during a boss challenge.
class InGamePanel : public engine::Cloneable<InGamePanel>, public InGamePanelHook {
 public:
  static constexpr float reloadLifeTime = 10.0f;
  static constexpr int ruviActiveDamage = 50;

  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  // The counters, each from the live session.
  void RefreshCoinText();
  void RefreshTigerOilText();
  // Shows the ranking points and flashes the label yellow; flashes in quick succession add up
  // and the label ends white.
  void RefreshRankgPoint();
  // Buttons.
  void ShowLeaderboard();
  void ShowAchivement();
  // Called by the battle controller when a challenge starts and when normal play returns.
  void ShowBossGame() override;
  void ShowNormalGame() override;
  engine::Label* TimeText() override { return timeText.get(); }

  void remapReferences(const engine::CloneMap& map) override;
  std::string typeName() const override { return "InGamePanel"; }

  // Scene references.
  engine::Handle<engine::Label> stageText;  // no operation writes it
  engine::Handle<engine::Label> rankingPointText;
  engine::Handle<engine::Label> timeText;    // written by the challenge countdown
  engine::Handle<engine::Label> coinLabel;
  engine::Handle<engine::Label> diamondLabel;
  engine::Handle<engine::Object> bottomRoot;
  engine::Handle<BottomTapPanel> bottomTapPanel;
  engine::Handle<engine::Object> exitPanel;
  engine::Handle<engine::Object> optionPanel;  // opened by the options button, not by the HUD
  engine::Handle<GameController> gameController;
  engine::Handle<engine::Object> timerRoot;
  // The prologue, instantiated under the HUD on the very first run only.
  engine::Handle<engine::Object> prologueTemplate;

 private:
  void handleBackKey();
  void askStopChallenge();

  engine::Handle<Hero> hero;
};

}  // namespace game
