// libFuzzer target: any text as a stored collection document. Parsing, writing and parsing again
// gives the same document and the same text, and the collection's accessors cope with any shape a
// digest-valid document can have (only an edited save can hold an odd one).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/modules/EngineModules.h"
#include "core/CollectionDocument.h"
#include "core/GameDataCenter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace game;

namespace {
void check(bool ok) {
  if (!ok) std::abort();
}
std::unique_ptr<engine::Engine> gEngine;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::setSink([](engine::log::Level, std::string_view) {});
  gEngine = std::make_unique<engine::EngineWithModules>(engine::EngineConfig{.dataDir = {}, .seed = 1});
  GameDataCenter::Instance();  // the real costume table, settings in memory
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto doc = CollectionDocument::Parse(text);
  if (!doc) return 0;

  const std::string written = CollectionDocument::Write(*doc);
  auto again = CollectionDocument::Parse(written);
  check(again.has_value());
  check(CollectionDocument::Write(*again) == written);
  // Texts with invalid UTF-8 are replaced on writing, so only a clean document must compare equal.
  if (written.find("\xEF\xBF\xBD") == std::string::npos) check(*again == *doc);

  GameDataCenter& g = GameDataCenter::Instance();
  g.root = *doc;
  g.CalculatePlusPercents();
  (void)g.ContainCostume(1001);
  (void)g.GetTeamLevel(3);
  int before = g.NumTeam();
  g.AddTeam(5);
  check(g.NumTeam() == (before < GameDataCenter::MAX_TEAM_SLOT ? before + 1 : before));
  g.RemoveTeam(5);
  int level = g.GetTeamLevel(7);
  g.AddTeamLevel(7);
  check(g.GetTeamLevel(7) == (level < INT32_MAX ? level + 1 : level));
  (void)g.GetTeamPower(TeamInfo{7, "team_07", 35, 1000, 10});
  (void)g.GetAffectString();
  auto stored = CollectionDocument::Parse(CollectionDocument::Write(g.root));
  check(stored.has_value());
  return 0;
}
