#pragma once
#include <string>

#include "battle/BattleHooks.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class Image;
class Label;
class Object;
}  // namespace engine

namespace game {

class GameController;

// The tab bar of normal play: opens the upgrade, costume, team and mob-book screens one at a
// time, starts the boss challenge (asking first when the heroine is too weak), answers the boost
// button, and shows a new-item mark on each tab whose screen has something new.
class BottomTapPanel : public engine::Cloneable<BottomTapPanel>, public BottomTapPanelHook {
 public:
  BottomTapPanel() = default;
  // A clone makes its own mark jumps when it starts.
  BottomTapPanel(const BottomTapPanel& other);

  void onEnable() override;
  void start() override;

  // Marks: the four screens' new-item flags, and the boss tab's jump while she is strong enough.
  void CheckNewmMarks() override;
  // The level of the next boss on the boss tab.
  void RefreshChallengeMobThumbnail();
  // The boss tab's title tint and level badge follow the boss button's interactable state.
  void RefreshButtonsInteractable();
  void RefreshBoostText();

  // Buttons.
  void ShowBoostPanel();
  void ShowBoostPanelFromTip();
  void ShowCostumePanel();
  void ShowFirstCostumePanel();
  void ShowUPgradePanel();
  void ShowFirstUpgradePanel();
  void ShowMobBookPanel();
  void ShowTeamPanel();
  void ShowBossPanel();
  void ShowBotPanel();
  void ShowTeamRoulettePanel();

  void remapReferences(const engine::CloneMap& map) override;
  std::string typeName() const override { return "BottomTapPanel"; }

  // Scene references.
  engine::Handle<engine::Object> costumePanel;
  engine::Handle<engine::Object> mobBookPanel;
  engine::Handle<engine::Object> teamPanel;
  engine::Handle<engine::Object> upgradePanel;
  engine::Handle<engine::Object> newmarkUpgrade;
  engine::Handle<engine::Object> newmarkCostume;
  engine::Handle<engine::Object> newMarkChallenge;
  engine::Handle<engine::Object> newmarkMobBook;
  engine::Handle<engine::Object> newMarkTeam;
  engine::Handle<GameController> gameController;
  engine::Handle<engine::Object> dimmedLayer;
  engine::Handle<engine::Button> boostButton;
  engine::Handle<engine::Button> costumeButton;
  engine::Handle<engine::Button> bossButton;
  engine::Handle<engine::Button> upgradeButton;
  engine::Handle<engine::Button> teamButton;
  engine::Handle<engine::Button> mobbookButton;
  engine::Handle<engine::Label> numBoostLabel;
  engine::Handle<engine::Image> bossTitleImage;
  // Its parent object is the level badge.
  engine::Handle<engine::Label> challengeLevelText;

 private:
  // Hides every screen and shows `show` (none: hides them all).
  void showOnly(const engine::Handle<engine::Object>& show);
  engine::Tween jumpInPlace(engine::Object& mark, float delay);
  void startChallenge();

  engine::Tween challengeJump;
};

}  // namespace game
