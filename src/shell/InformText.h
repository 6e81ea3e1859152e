#pragma once
#include <string>

#include "core/Hooks.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "engine/tween/Sequence.h"
#include "foundation/SceneSingleton.h"


namespace game {

// A one-line floating notice: it rises 100 units in a second, lingers a second and disappears,
// on real time. A new notice during a running one starts the rise again with the new text.
// Placed in the scene active: it hides itself as soon as it is created.
class InformText : public engine::Cloneable<InformText, SceneSingleton<InformText>>, public InformTextHook {
 public:
  InformText() = default;
  // A clone builds its own sequence for its own text.
  InformText(const InformText& other) : Cloneable(other), textObject(other.textObject) {}

  void awake() override;
  void start() override;
  void ShowText(const std::string& text) override;

  std::string typeName() const override { return "InformText"; }
  void declare(engine::Fields& f) override;

  // The notice's text (scene); its parent object is what rises.
  engine::Ref<engine::Label> textObject;

 private:
  void setRiseY(float y);
  float riseY() const;
  engine::Sequence m_sequence;
};

}  // namespace game
