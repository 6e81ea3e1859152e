#include "ArtJobs.h"
void ArtJobs::interface(JobRunner&, AssetSink&) {}
void ArtJobs::scene(JobRunner&, AssetSink&) {}
void ArtJobs::tips(JobRunner&, AssetSink&) {}
void ArtJobs::sounds(JobRunner&, AssetSink&) {}
