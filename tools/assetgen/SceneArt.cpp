#include "ArtJobs.h"
#include "ScenePainter.h"

// Backgrounds, the count-in pictures, the stage gauge with its face marker and the effects.
void ArtJobs::scene(JobRunner& jobs, AssetSink& sink) {
  jobs.add("bg_battle", [&sink] { sink.addSprite("bg_battle", ScenePainter::battleBackground()); });
  jobs.add("bg_intro", [&sink] {
    sink.addSprite("bg_intro", ScenePainter::introBackground());
    sink.addSprite("logo_velorine", ScenePainter::logo());
  });
  jobs.add("count-in", [&sink] {
    sink.addSprite("count_challenge", ScenePainter::countChallenge());
    for (int n = 1; n <= 3; ++n) sink.addSprite("count_" + std::to_string(n), ScenePainter::countNumber(n));
    // The face marker slides along the track by its anchored y: the track's pivot is its bottom.
    sink.addSprite("stage_gauge", ScenePainter::stageGauge(), SpriteLayout::pivot(0.5, 0.0));
    sink.addSprite("goal_face", ScenePainter::goalFace());
  });
  jobs.add("effects", [&sink] {
    sink.addSprite("fx_hit_spark", ScenePainter::hitSpark());
    sink.addSprite("fx_ruvi_burst", ScenePainter::ruviBurst());
    sink.addSprite("fx_explosion", ScenePainter::explosion());
    sink.addSprite("fx_particle", ScenePainter::particle());
    sink.addSprite("fx_smoke", ScenePainter::smoke());
    sink.addSprite("fx_coin", ScenePainter::coin());
    sink.addSprite("fx_muzzle_flash", ScenePainter::muzzleFlash());
  });
  jobs.add("effects 2", [&sink] {
    sink.addSprite("fx_ruvi_charge", ScenePainter::ruviCharge());
    sink.addSprite("fx_ruvi_eyes", ScenePainter::ruviEyes());
    sink.addSprite("fx_fever_aura", ScenePainter::feverAura());
    sink.addSprite("fx_fever_lightning", ScenePainter::feverLightning());
    sink.addSprite("fx_upgrade_flash", ScenePainter::upgradeFlash());
    sink.addSprite("fx_costume_flash", ScenePainter::costumeFlash());
    sink.addSprite("fx_coin_shower", ScenePainter::coinShower());
    sink.addSprite("fx_number_glow", ScenePainter::numberGlow());
    sink.addSprite("fx_number_burst", ScenePainter::numberBurst());
    sink.addSprite("boss_mask", ScenePainter::bossMask());
  });
}
