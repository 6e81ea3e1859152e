#include <cstdio>
#include <string>

#include "ArtJobs.h"
#include "CompanionPainter.h"

// team_01 .. team_20 with _th (square thumbnail) and _f (the small figure beside the heroine).
void ArtJobs::companions(JobRunner& jobs, AssetSink& sink) {
  for (int n = 1; n <= CompanionPainter::kCount; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "team_%02d", n);
    std::string base = name;
    jobs.add(base, [n, base, &sink] {
      sink.addSprite(base, CompanionPainter::full(n));
      sink.addSprite(base + "_th", CompanionPainter::thumb(n));
      // The figure stands on the ground beside her: pivot at its feet.
      sink.addSprite(base + "_f", CompanionPainter::figure(n), SpriteLayout::pivot(0.5, 0.05));
    });
  }
}
