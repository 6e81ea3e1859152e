#include <cstdio>
#include <string>

#include "ArtJobs.h"
#include "MobPainter.h"

namespace {
std::string three(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%03d", n);
  return buf;
}
}  // namespace

// mob_001 .. mob_101 (stage s's boss shows mob s + 1), their silhouettes, and the mob book's
// thumbnails for the hundred mobs of the book.
void ArtJobs::mobs(JobRunner& jobs, AssetSink& sink) {
  for (int level = 1; level <= 101; ++level) {
    jobs.add("mob_" + three(level), [level, &sink] {
      MobRecipe recipe = MobRecipe::forLevel(level);
      MobPainter::Pictures pics = MobPainter::draw(recipe);
      const Canvas& mob = pics.picture;
      const Canvas& dark = pics.silhouette;
      std::string id = three(level);
      sink.addSprite("mob_" + id, mob);
      sink.addSprite("mob_" + id + "b", dark);
      if (level <= 100) {
        sink.addSprite("thum_mob_" + id, MobPainter::thumbnail(mob, 160));
        sink.addSprite("thum_mob_" + id + "b", MobPainter::thumbnail(dark, 160));
      }
    });
  }
}
