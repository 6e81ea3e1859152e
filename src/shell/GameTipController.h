#pragma once
#include <string>

#include "core/Hooks.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/BackButtonSupportSingleton.h"

namespace game {

class TipTargets;

// The six one-time tips: a full-screen overlay with a picture, most with a copy of a tab button
// and a pointer, whose tap opens what the tip talks about. The battle stands still while a tip is
// up. Each tip is shown only while the saved tip bits lack its bit; a fresh install has every bit
// set, so it sees none. The overlay stays off the back-button stack: the back key is ignored
// while it is up. From the options the six pictures can be read again, one per tap, in the order
// the game first shows them; that changes no saved bit and opens nothing.
class GameTipController : public engine::Cloneable<GameTipController, BackButtonSupportSingleton<GameTipController>>,
                          public GameTipControllerHook {
 public:
  enum TIP_TYPE : int {
    TAP_SCREEN = 1,
    BOOST = 2,
    CHALLENGE_DESC = 4,
    TRY_CHALLENGE = 8,
    COSTUME = 16,
    UPGRADE = 32,
    BOOST_FREE_TRIAL = 64,
    UPGRADE_TRIAL = 128,
  };

  void ShowClickTip() override;
  void ShowBoostTip() override;
  void ShowTryChallengeTip() override;
  void ShowUpgradeTip() override;
  // False when the tip was seen already (the caller starts the count-in itself).
  bool ShowChallengeDescriptionTip() override;
  void ShowCostumeTip() override;
  void ReplayTips() override;
  // True while the tips are read again from the options.
  bool IsReplaying() const { return replayPage >= 0; }
  void ClickAction();
  bool IsShowing() const;
  bool IsTipOverlayVisible() override { return IsShowing(); }
  TIP_TYPE TipType() const { return tipType; }

  void onEnable() override;
  void onDisable() override;
  void BackAction() override {}
  void declare(engine::Fields& f) override;
  std::string typeName() const override { return "GameTipController"; }

  // ---- scene ----
  engine::Ref<engine::Image> tipImage;
  engine::Ref<engine::Image> tapButtonImage;
  engine::Ref<engine::Object> tapRoot;
  engine::Ref<engine::Button> mainButton;
  engine::Ref<engine::Object> bossRootButton;
  // The object holding the tab bar (its TipTargets).
  engine::Ref<engine::Object> tabBar;

 private:
  void ShowTapImages(bool bShow);
  // The saved bits lack this tip's bit.
  static bool Unseen(int bits);
  // ORs bits into the session's tip mask and writes it; flushes the settings when asked.
  static void MarkSeen(int bits, bool flush);
  void SetPicture(const std::string& sprite);
  void PlaceOn(engine::Object* button);
  void PointAt(engine::Object& target);
  void ShowOverlay();
  TipTargets* Targets() const;

  void ShowReplayPage();

  TIP_TYPE tipType = TAP_SCREEN;
  // The picture shown of the replay (an index of kReplayPictures), -1 outside it; and the time
  // scale to go back to when it ends (the battle may have stood still before it).
  int replayPage = -1;
  float replayTimeScale = 1.0f;
};

}  // namespace game
