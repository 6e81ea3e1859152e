#include "ArtJobs.h"
void ArtJobs::heroine(JobRunner&, AssetSink&) {}
void ArtJobs::companions(JobRunner&, AssetSink&) {}
void ArtJobs::interface(JobRunner&, AssetSink&) {}
void ArtJobs::scene(JobRunner&, AssetSink&) {}
void ArtJobs::tips(JobRunner&, AssetSink&) {}
void ArtJobs::sounds(JobRunner&, AssetSink&) {}
