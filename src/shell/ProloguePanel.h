#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"


namespace game {

// The two-page story shown over the battle the first time the game is played. The battle stands
// still while it is open; its button turns to the second page and then starts the game.
class ProloguePanel : public engine::Cloneable<ProloguePanel> {
 public:
  // The name of the prologue's template (and of the object made from it).
  static constexpr const char* TEMPLATE_NAME = "ProloguePanel";

  // A prologue made from its template under parent, shown; null when there is no template.
  static ProloguePanel* Create(engine::Object& parent);

  void start() override;
  void onEnable() override;
  // The page button.
  void NextAction();

  std::string typeName() const override { return "ProloguePanel"; }
  void declare(engine::Fields& f) override;

  // Page shown: 0 the first, 1 the second.
  int prologueIndex = 0;
  // The pages and the page button's label (template).
  engine::Ref<engine::Image> firstImage;
  engine::Ref<engine::Image> secondImage;
  engine::Ref<engine::Label> nextButtonText;

};

}  // namespace game
