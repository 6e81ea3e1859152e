/*
 * Defines both registrars as empty, so they queue no jobs.
 */
#include "ArtJobs.h"
void ArtJobs::tips(JobRunner&, AssetSink&) {}
void ArtJobs::sounds(JobRunner&, AssetSink&) {}
