/*
 * Answers the rating prompt: each of the three choices logs its own event and hides the panel. The
 * two refusals also change the saved view count, which ResultPanel::rateCheck uses to decide when
 * to ask next.
 */
#include "ui/battle/RatePanel.h"

#include "battle/GameController.h"
#include "core/GameProperty.h"
#include "engine/core/Object.h"
#include "services/GACenter.h"
#include "shell/InformPanel.h"

namespace game {
using Brisvale::GACenter;

void RatePanel::RateAction() {
  if (InformPanel* notice = InformPanel::Instance()) notice->Show("Preparing...", 3.0f);
  if (Hero* h = hero.get())
    if (GameController* gc = h->gameController.get()) gc->ShowAndroidReview();
  GACenter::Instance().LogEvent(GACenter::RATE, "ok");
  object().setActive(false);
}

void RatePanel::DontShowAgainAction() {
  GACenter::Instance().LogEvent(GACenter::RATE, "dont_show");
  // rateCheck uses this count as an index into the configured list of stages and stops once it
  // reaches the list's length, so 1000 ends the prompts for any list no longer than that.
  GameProperty::Instance().SetViewedRateCount(1000);
  object().setActive(false);
}

void RatePanel::LaterAction() {
  GameProperty& saved = GameProperty::Instance();
  saved.SetViewedRateCount(saved.GetViewedRateCount() + 1);
  GACenter::Instance().LogEvent(GACenter::RATE, "later");
  object().setActive(false);
}

void RatePanel::declare(engine::Fields& f) {
  DialogPanel::declare(f);
  f.ref("hero", hero);
  f.action("RateAction", [this] { RateAction(); });
  f.action("DontShowAgainAction", [this] { DontShowAgainAction(); });
  f.action("LaterAction", [this] { LaterAction(); });
}

}  // namespace game
