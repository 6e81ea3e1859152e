#include <cstdio>
#include <string>

#include "ArtJobs.h"
#include "MobPainter.h"
#include "MobTable.h"

// A picture and a silhouette per mob of the book and one more, the boss behind the last stage
// (stage s's boss shows mob s + 1), and the book's thumbnails (MobTable.h).
void ArtJobs::mobs(JobRunner& jobs, AssetSink& sink, int bookMobs) {
  MobRecipe::setLastLevel(bookMobs + 1);
  for (int level = 1; level <= bookMobs + 1; ++level) {
    jobs.add(MobTable::pictureName(level), [level, bookMobs, &sink] {
      MobRecipe recipe = MobRecipe::forLevel(level);
      MobPainter::Pictures pics = MobPainter::draw(recipe);
      const Canvas& mob = pics.picture;
      const Canvas& dark = pics.silhouette;
      std::string name = MobTable::pictureName(level);
      sink.addSprite(name, mob);
      sink.addSprite(name + "b", dark);
      if (level <= bookMobs) {
        sink.addSprite("thum_" + name, MobPainter::thumbnail(mob, 160));
        sink.addSprite("thum_" + name + "b", MobPainter::thumbnail(dark, 160));
      }
    });
  }
}
