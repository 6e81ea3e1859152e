/*
 * Queues the background, count-in, gauge and effect pictures as named jobs. When a job runs, it
 * paints its sprites one after another and hands each to the sink under a fixed name. The jobs
 * hold the sink by reference, so it must stay alive until the runner has finished with them.
 */
#include "ArtJobs.h"
#include "EffectPainter.h"
#include "ScenePainter.h"

// Backgrounds, the count-in pictures, the stage gauge with its face marker and the effects.
void ArtJobs::scene(JobRunner& jobs, AssetSink& sink) {
  jobs.add("bg_battle", [&sink] { sink.addSprite("bg_battle", ScenePainter::battleBackground()); });
  // One job may add several sprites, so the job's name is not a sprite name to look up; the logo
  // comes out of this one.
  jobs.add("bg_intro", [&sink] {
    sink.addSprite("bg_intro", ScenePainter::introBackground());
    sink.addSprite("logo_velorine", ScenePainter::logo());
  });
  jobs.add("count-in", [&sink] {
    sink.addSprite("count_challenge", ScenePainter::countChallenge());
    // Gives count_1, count_2 and count_3; there is no count_0.
    for (int n = 1; n <= 3; ++n) sink.addSprite("count_" + std::to_string(n), ScenePainter::countNumber(n));
    // The face marker slides along the track by its anchored y: the track's pivot is its bottom.
    sink.addSprite("stage_gauge", ScenePainter::stageGauge(), SpriteLayout::pivot(0.5, 0.0));
    // Added without a layout, like the other sprites here apart from the gauge.
    sink.addSprite("goal_face", ScenePainter::goalFace());
  });
  jobs.add("effects", [&sink] {
    sink.addSprite("fx_hit_spark", EffectPainter::hitSpark());
    sink.addSprite("fx_ruvi_burst", EffectPainter::ruviBurst());
    sink.addSprite("fx_explosion", EffectPainter::explosion());
    sink.addSprite("fx_particle", EffectPainter::particle());
    sink.addSprite("fx_smoke", EffectPainter::smoke());
    sink.addSprite("fx_coin", EffectPainter::coin());
    sink.addSprite("fx_muzzle_flash", EffectPainter::muzzleFlash());
  });
  jobs.add("effects 2", [&sink] {
    sink.addSprite("fx_ruvi_charge", EffectPainter::ruviCharge());
    sink.addSprite("fx_ruvi_eyes", EffectPainter::ruviEyes());
    sink.addSprite("fx_fever_aura", EffectPainter::feverAura());
    sink.addSprite("fx_fever_lightning", EffectPainter::feverLightning());
    sink.addSprite("fx_upgrade_flash", EffectPainter::upgradeFlash());
    sink.addSprite("fx_costume_flash", EffectPainter::costumeFlash());
    sink.addSprite("fx_coin_shower", EffectPainter::coinShower());
    sink.addSprite("fx_number_glow", EffectPainter::numberGlow());
    sink.addSprite("fx_number_burst", EffectPainter::numberBurst());
    sink.addSprite("boss_mask", EffectPainter::bossMask());
  });
}
