// How long the asset archive takes to load: the whole read with its checks (what the loading screen
// waits for), the background load up to the 90% at which the intro moves on, and the decoding of
// pictures that happens on first use. The archive is the build's newbundle, or VELORINE_ARCHIVE.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/assets/ArchiveReader.h"
#include "engine/assets/AssetArchive.h"
#include "engine/assets/AssetLoadRequest.h"

namespace {
std::filesystem::path archivePath() {
  if (const char* p = std::getenv("VELORINE_ARCHIVE")) return p;
  return std::filesystem::path(VELORINE_DEFAULT_STREAMING_ASSETS) / "newbundle";
}

bool haveArchive(benchmark::State& state) {
  if (std::filesystem::exists(archivePath())) return true;
  state.SkipWithError(("no archive at " + archivePath().string() + " (build the assets target or set VELORINE_ARCHIVE)").c_str());
  return false;
}

void BM_OpenArchive(benchmark::State& state) {
  if (!haveArchive(state)) return;
  std::size_t sprites = 0, clips = 0;
  for (auto _ : state) {
    auto archive = engine::AssetArchive::open(archivePath());
    sprites = archive->spriteNames().size();
    clips = archive->clipNames().size();
    benchmark::DoNotOptimize(archive);
  }
  state.counters["sprites"] = static_cast<double>(sprites);
  state.counters["clips"] = static_cast<double>(clips);
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(archivePath())) / 1e6;
}
BENCHMARK(BM_OpenArchive)->Unit(benchmark::kMillisecond)->Iterations(5);

// From start to IsDone (90%) and to the end, on the worker thread, polled as the intro polls.
void BM_BackgroundLoad(benchmark::State& state) {
  if (!haveArchive(state)) return;
  double toNinety = 0, toEnd = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    auto request = engine::AssetLoadRequest::start(archivePath());
    while (request->progress() < 0.9f && !request->finished()) std::this_thread::sleep_for(std::chrono::microseconds(200));
    auto t1 = std::chrono::steady_clock::now();
    request->wait();
    auto t2 = std::chrono::steady_clock::now();
    toNinety += std::chrono::duration<double, std::milli>(t1 - t0).count();
    toEnd += std::chrono::duration<double, std::milli>(t2 - t0).count();
  }
  state.counters["ms_to_IsDone"] = toNinety / static_cast<double>(state.iterations());
  state.counters["ms_to_end"] = toEnd / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BackgroundLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

// Decoding every picture once (the worst case: every sprite of the game asked for).
void BM_DecodeEverySprite(benchmark::State& state) {
  if (!haveArchive(state)) return;
  std::size_t count = 0;
  double decodeMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto archive = engine::AssetArchive::open(archivePath());
    auto names = archive->spriteNames();
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    for (const auto& n : names) benchmark::DoNotOptimize(archive->sprite(n));
    decodeMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    count = names.size();
  }
  state.counters["sprites"] = static_cast<double>(count);
  state.counters["ms_per_sprite"] = count ? decodeMs / static_cast<double>(state.iterations()) / static_cast<double>(count) : 0;
}
BENCHMARK(BM_DecodeEverySprite)->Unit(benchmark::kMillisecond)->Iterations(2);

// One full-screen background (1080 x 1920, opaque) from its entry to a picture in the pictures'
// pixel format, and the entry read alone (inflating and the CRC), which the decode includes.
const char* const kBackgrounds[] = {"sprites/bg_intro.png", "sprites/bg_battle.png"};

void BM_ReadBackgroundEntry(benchmark::State& state) {
  if (!haveArchive(state)) return;
  engine::ArchiveReader reader(archivePath(), 0);
  const std::string entry = kBackgrounds[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(reader.read(entry));
  state.SetLabel(entry);
}
BENCHMARK(BM_ReadBackgroundEntry)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_DecodeBackground(benchmark::State& state) {
  if (!haveArchive(state)) return;
  engine::ArchiveReader reader(archivePath(), 0);
  const std::string entry = kBackgrounds[state.range(0)];
  for (auto _ : state) SDL_FreeSurface(reader.decodePicture(entry, 1080, 1920));
  state.SetLabel(entry);
}
BENCHMARK(BM_DecodeBackground)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One lookup of a picture already decoded (what a cell of the mob book pays after the first time).
void BM_CachedLookup(benchmark::State& state) {
  if (!haveArchive(state)) return;
  auto archive = engine::AssetArchive::open(archivePath());
  auto names = archive->spriteNames();
  const std::string name = names.empty() ? "" : names.front();
  archive->sprite(name);
  for (auto _ : state) benchmark::DoNotOptimize(archive->sprite(name));
}
BENCHMARK(BM_CachedLookup);
}  // namespace

BENCHMARK_MAIN();
