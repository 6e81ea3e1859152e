#pragma once
#include <string>

#include "battle/BattleHooks.h"
#include "engine/core/Handle.h"
#include "engine/render/Sprite.h"
#include "foundation/BackButtonSupportPanel.h"

namespace engine {
class Image;
class Label;
class Object;
}  // namespace engine

namespace game {

class BottomTapPanel;
class GameController;
class Hero;

// The end of a boss challenge. The success view pays for the win, raises the stage and
// introduces the next boss; the fail view sets the heroine's power against the recommended one
// and slides her face along the bar toward the next companion unlock. The game stands still
// while the panel is up; the back key and the close button return to normal play.
class ResultPanel : public engine::Cloneable<ResultPanel, BackButtonSupportPanel>, public ResultPanelHook {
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

  void remapReferences(const engine::CloneMap& map) override;
  std::string typeName() const override { return "ResultPanel"; }

  // Scene references.
  engine::Handle<engine::Object> successObject;
  engine::Handle<engine::Object> failObject;
  engine::Handle<engine::Label> mobNameText;
  engine::Handle<engine::Label> mobDescText;
  engine::Handle<engine::Label> silverText;
  engine::Handle<engine::Label> rankingPointText;
  engine::Handle<engine::Image> mobThumbnailImage;
  engine::Handle<Hero> hero;
  engine::Handle<BottomTapPanel> bottomTapPanel;
  engine::Handle<engine::Image> boostupImage;  // carries the boost button
  engine::SpritePtr boostupSprite;
  engine::SpritePtr superBoostupSprite;  // no operation puts it on the button
  engine::Handle<engine::Label> currentBeamPowerText;
  engine::Handle<engine::Label> recommendPowerText;
  engine::Handle<engine::Object> ratePanel;
  engine::Handle<engine::Object> failButtonRoot;
  engine::Handle<engine::Object> faceRoot;
  engine::Handle<engine::Label> progressMinLevelText;
  engine::Handle<engine::Label> progressMaxLevelText;
  engine::Handle<engine::Image> goalTeamImage;
  // This win raised the stage to 2: the costume tip follows the closing.
  bool bClearFirstBoss = false;

 private:
  GameController* controller() const;
  void show(bool success);
  void rateCheck();
  engine::Routine shareRoutine();
};

}  // namespace game
