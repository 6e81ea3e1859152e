#pragma once

#include "AssetSink.h"
#include "JobRunner.h"

// Each group of the archive registers the jobs that draw or synthesise its assets.
namespace ArtJobs {

// bookMobs: the enemy table's rows (MobTable::bookMobs).
void mobs(JobRunner& jobs, AssetSink& sink, int bookMobs);
void heroine(JobRunner& jobs, AssetSink& sink);
void companions(JobRunner& jobs, AssetSink& sink);
void interface(JobRunner& jobs, AssetSink& sink);
void scene(JobRunner& jobs, AssetSink& sink);
void tips(JobRunner& jobs, AssetSink& sink);
void sounds(JobRunner& jobs, AssetSink& sink);

}  // namespace ArtJobs
