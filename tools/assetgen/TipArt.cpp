#include "ArtJobs.h"
#include "TipPainter.h"

// The tip cards ui_popup_tip01 .. tip05 (tip04_1 explains the boss fight), the tap hints
// tip_01 and tap_02 shown on the battle field, and the prologue pages.
void ArtJobs::tips(JobRunner& jobs, AssetSink& sink) {
  using TipPainter::Tip;
  const std::pair<const char*, Tip> cards[] = {
      {"ui_popup_tip01", Tip::TapScreen}, {"ui_popup_tip02", Tip::Boost}, {"ui_popup_tip03", Tip::Upgrade},
      {"ui_popup_tip04", Tip::TryChallenge}, {"ui_popup_tip04_1", Tip::ChallengeRules},
      {"ui_popup_tip05", Tip::Costume}};
  for (const auto& [name, tip] : cards) {
    std::string n = name;
    Tip t = tip;
    jobs.add(n, [n, t, &sink] { sink.addSprite(n, TipPainter::tipCard(t)); });
  }
  jobs.add("tap hints", [&sink] {
    sink.addSprite("tip_01", TipPainter::tapHint());
    sink.addSprite("tap_02", TipPainter::tapFastHint());
  });
  for (int page = 1; page <= 2; ++page) {
    jobs.add("prologue", [page, &sink] {
      sink.addSprite("prologue_0" + std::to_string(page), TipPainter::prologuePage(page));
    });
  }
}
