#include <string>

#include "ArtJobs.h"
#include "BulletPainter.h"
#include "HeroPainter.h"

// Per costume code: ruvi_<code>_front / _back / _thum and bullet_<code> / bullet_<code>p /
// bullet_<code>_thum. Her face for the HUD, the result panel and the goal marker.
void ArtJobs::heroine(JobRunner& jobs, AssetSink& sink) {
  // Front and back share one canvas size and the centre pivot, so they line up.
  const SpriteLayout figure = SpriteLayout::pivot(0.5, 0.5);
  for (const auto& theme : CostumeTheme::all()) {
    const CostumeTheme* t = &theme;
    std::string code = std::to_string(t->code);
    jobs.add("ruvi_" + code, [t, code, figure, &sink] {
      sink.addSprite("ruvi_" + code + "_front", HeroPainter::front(*t), figure);
      sink.addSprite("ruvi_" + code + "_back", HeroPainter::back(*t), figure);
      sink.addSprite("ruvi_" + code + "_thum", HeroPainter::face(*t, 160));
      sink.addSprite("bullet_" + code, BulletPainter::normal(*t));
      sink.addSprite("bullet_" + code + "p", BulletPainter::powered(*t));
      sink.addSprite("bullet_" + code + "_thum", BulletPainter::thumbnail(*t));
    });
  }
  jobs.add("ruvi_face", [&sink] {
    const CostumeTheme& t = CostumeTheme::byCode(1001);
    sink.addSprite("ruvi_face", HeroPainter::face(t, 200));
    sink.addSprite("ruvi_face_angry", HeroPainter::face(t, 200, HeroPainter::Expression::Angry));
    sink.addSprite("ruvi_face_surprise", HeroPainter::face(t, 200, HeroPainter::Expression::Surprise));
  });
}
