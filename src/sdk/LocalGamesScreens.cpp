/*
 * Fills the leaderboard and achievement screens with data read from LocalGamesService. Both
 * present functions take the same path: open the named screen, bind its close button, find the
 * hidden row template, then clone and fill one row per entry up to a fixed limit. Child objects
 * are looked up by path, and a lookup that finds nothing skips that piece instead of failing.
 * Nothing is kept here between calls, so a screen shows the service as it stood when it was
 * presented.
 */
#include "sdk/LocalGamesScreens.h"

#include "engine/core/Object.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "sdk/LocalGamesService.h"

namespace sdk {
namespace {

// A null color keeps the color the label already has, which is how callers leave a row in its
// normal look.
void setText(engine::Object& root, const std::string& path, const std::string& text,
             const engine::Color* color = nullptr) {
  if (engine::Object* o = root.find(path))
    if (auto* l = o->getComponent<engine::Label>()) {
      l->setText(text);
      if (color) l->setColor(*color);
    }
}

// The close button takes the screen away.
template <class Screen>
void bindClose(Screen& screen, const std::string& path) {
  // The listener holds a handle rather than the reference, because a click may come when the
  // screen is gone; get() is then tested before close() is called.
  engine::Handle<Screen> self(&screen);
  if (engine::Object* o = screen.object().find(path))
    if (auto* b = o->getComponent<engine::Button>()) b->onClick().addListener([self] {
      if (Screen* s = self.get()) s->close();
    });
}

// One copy of the row template per entry, stacked from the top; the template stays hidden.
engine::Object& addRow(engine::Engine& eng, engine::Object& rowTemplate, int index, float pitch) {
  engine::Object& row = eng.instantiate(rowTemplate, rowTemplate.parent());
  // Numbering starts at one: the copy of "lbRow" at index 0 is named "lbRow1".
  row.setName(rowTemplate.name() + std::to_string(index + 1));
  if (auto* rt = row.getComponent<engine::RectTransform>()) {
    auto* base = rowTemplate.getComponent<engine::RectTransform>();
    engine::Vec2 p = base ? base->anchoredPosition() : engine::Vec2{};
    // Offsets count from the template's own place: with the template at y = -40 and a pitch of
    // 115, index 2 lands at -40 - 230 = -270. Index 0 covers the template exactly, which works
    // because the template is not shown.
    rt->setAnchoredPosition({p.x, p.y - pitch * static_cast<float>(index)});
  }
  row.setActive(true);
  return row;
}

// Groups digits in threes, with the sign set aside first so that it is not counted as a digit.
std::string thousands(std::int64_t n) {
  std::string digits = std::to_string(n < 0 ? -n : n);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits still to come are a multiple of three. For 1234567 that is
    // at i = 1 (six left) and i = 4 (three left), giving "1,234,567"; the i > 0 test stops "123"
    // from becoming ",123".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return n < 0 ? "-" + out : out;
}

}  // namespace

LocalLeaderboardScreen& LocalLeaderboardScreen::present(engine::Engine& eng, const LocalGamesService& service,
                                                        const std::string& leaderboardId) {
  auto& screen = LocalScreen::open<LocalLeaderboardScreen>(eng, "sdk/leaderboard");
  engine::Object& root = screen.object();
  setText(root, "lbWindow/lbSubtitle", service.config().leaderboardName);
  bindClose(screen, "lbWindow/lbCloseButton");
  engine::Object* tmpl = root.find("lbWindow/lbRows/lbRow");
  // Without a row template the screen still opens and can be closed, just with no rows.
  if (!tmpl) return screen;
  const engine::Color you{0.85f, 0.25f, 0.45f, 1.0f};
  const auto rows = service.leaderboard(leaderboardId);
  for (std::size_t i = 0; i < rows.size() && i < 12; ++i) {
    engine::Object& row = addRow(eng, *tmpl, static_cast<int>(i), 115.0f);
    const auto& r = rows[i];
    setText(row, "lbRank", std::to_string(r.rank), r.player ? &you : nullptr);
    setText(row, "lbName", r.name, r.player ? &you : nullptr);
    setText(row, "lbScore", thousands(r.score), r.player ? &you : nullptr);
  }
  // bestScore gives -1 when no score is kept, so a best of 0 still counts as a score. This
  // replaces the leaderboard name written to the same label above.
  if (service.bestScore(leaderboardId) < 0) setText(root, "lbWindow/lbSubtitle", "No score of yours yet");
  return screen;
}

LocalAchievementsScreen& LocalAchievementsScreen::present(engine::Engine& eng, const LocalGamesService& service) {
  auto& screen = LocalScreen::open<LocalAchievementsScreen>(eng, "sdk/achievements");
  engine::Object& root = screen.object();
  bindClose(screen, "acWindow/acCloseButton");
  engine::Object* tmpl = root.find("acWindow/acRows/acRow");
  const auto& all = service.config().achievements;
  int unlockedCount = 0;
  const engine::Color grey{0.55f, 0.53f, 0.6f, 1.0f};
  const engine::Color faded{1.0f, 1.0f, 1.0f, 0.45f};
  auto& library = eng.service<engine::SceneLibrary>();
  // A missing template ends the loop before its first pass, so *tmpl is not reached when null.
  for (std::size_t i = 0; tmpl && i < all.size() && i < 9; ++i) {
    const auto& a = all[i];
    engine::Object& row = addRow(eng, *tmpl, static_cast<int>(i), 160.0f);
    auto it = service.unlocked().find(a.id);
    const bool unlocked = it != service.unlocked().end();
    unlockedCount += unlocked;
    setText(row, "acName", a.name.empty() ? a.id : a.name, unlocked ? nullptr : &grey);
    // A retired achievement that was unlocked in time keeps its own description; the notice is for
    // those still locked.
    setText(row, "acDesc", a.retired && !unlocked ? "This one can no longer be earned." : a.description,
            unlocked ? nullptr : &grey);
    const engine::Color red{0.62f, 0.3f, 0.36f, 1.0f};
    if (unlocked)
      setText(row, "acStatus", "Unlocked " + it->second.date);
    else
      setText(row, "acStatus", a.retired ? "Locked for good" : "Locked", a.retired ? &red : &grey);
    if (engine::Object* icon = row.find("acIcon"))
      if (auto* image = icon->getComponent<engine::Image>()) {
        // Unlocked rows keep the icon and background of the template; the lock sprite, the fade
        // and the grey background are laid over locked ones.
        if (!unlocked) {
          image->setSprite(library.sprite("icon_lock", "the achievement list"));
          image->setColor(faded);
        }
      }
    if (!unlocked)
      if (auto* bg = row.getComponent<engine::Image>()) bg->setColor(engine::Color{0.82f, 0.8f, 0.86f, 1.0f});
  }
  setText(root, "acWindow/acSubtitle",
          std::to_string(unlockedCount) + " of " + std::to_string(all.size()) + " unlocked");
  return screen;
}

}  // namespace sdk
