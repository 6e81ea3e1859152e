#pragma once
#include <string>

#include "core/Hooks.h"
#include "battle/GameController.h"
#include "battle/Hero.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "shell/DialogPanel.h"
#include "ui/battle/BottomTapPanel.h"

namespace game {

// The end of a boss challenge. The success view pays for the win, raises the stage and
// introduces the next boss; the fail view sets the heroine's power against the recommended one
// and slides her face along the bar toward the next companion unlock. The game stands still
// while the panel is up; the back key and the close button return to normal play.
class ResultPanel : public engine::Cloneable<ResultPanel, DialogPanel>, public ResultPanelHook {
 public:
  // Silver paid for a win at the new stage: stage x 500 + 1000, at most 5000.
  static int SuccessReward(int stage);
  // The anchored x where the face marker comes to rest for a progress p (held to 0..1).
  static float FaceTargetX(float progress);

  void start() override;
  void onEnable() override;

  void ShowSuccess() override;
  void ShowFail() override;
  void CloseFromSuccess();
  void BackAction() override;
  void RetryAction();
  void ShowBoostAction();
  void ShowLeaderboard();
  // Writes a strip of the screen with the boss picture to the cache folder and hands it on to
  // the share sheet.
  void Share();
  void MoveFaceByRewardProgress();

  void declare(engine::Fields& f) override;
  std::string typeName() const override { return "ResultPanel"; }

  // Scene references.
  engine::Ref<engine::Object> successObject;
  engine::Ref<engine::Object> failObject;
  engine::Ref<engine::Label> mobNameText;
  engine::Ref<engine::Label> mobDescText;
  engine::Ref<engine::Label> silverText;
  engine::Ref<engine::Label> rankingPointText;
  engine::Ref<engine::Image> mobThumbnailImage;
  engine::Ref<Hero> hero;
  engine::Ref<BottomTapPanel> bottomTapPanel;
  engine::Ref<engine::Image> boostupImage;  // carries the boost button
  engine::SpritePtr boostupSprite;
  engine::SpritePtr superBoostupSprite;  // no operation puts it on the button
  engine::Ref<engine::Label> currentBeamPowerText;
  engine::Ref<engine::Label> recommendPowerText;
  engine::Ref<engine::Object> ratePanel;
  engine::Ref<engine::Object> failButtonRoot;
  engine::Ref<engine::Object> faceRoot;
  engine::Ref<engine::Label> progressMinLevelText;
  engine::Ref<engine::Label> progressMaxLevelText;
  engine::Ref<engine::Image> goalTeamImage;
  // This win raised the stage to 2: the costume tip follows the closing.
  bool bClearFirstBoss = false;

 private:
  GameController* controller() const;
  void show(bool success);
  void rateCheck();
  engine::Routine shareRoutine();
};

}  // namespace game
