#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

class MobBookPanel;

// One mob of the mob book's grid: its thumbnail once met (its code at most the highest stage),
// a silhouette before; a tap shows it in the book's details.
class MobBookCell : public engine::Cloneable<MobBookCell> {
 public:
  void SetMobBook(int code);
  // The met look: the real thumbnail.
  void ThumbnailImageOn();
  void SelectAction();

  void declare(engine::Fields& f) override;
  std::string typeName() const override { return "MobBookCell"; }

  // "thum_mob_007" for code 7; the silhouette appends "b".
  static std::string ThumbnailName(int code);

  // ---- scene ----
  engine::Ref<engine::Image> thumbnailImage;
  engine::Ref<engine::Image> bgImage;
  int mobCode = 1;

 private:
  friend class MobBookPanel;
  MobBookPanel* mobBookPanel = nullptr;
};

}  // namespace game
