/*
 * Runs RunPrefsCommand with argument lists as a command line would pass them, then checks the exit
 * code, the printed text and the effect on the game's settings. `set` stores a typed value and
 * `dump` prints the settings as JSON. The command works on the running engine, so each test starts
 * one first. Restarting without a flush shows what the command itself saved.
 */
#include "core/PrefsCommand.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <fstream>
#include <sstream>

#include "core/GameProperty.h"
#include "core/StateTestEnv.h"
#include "engine/core/Log.h"

using namespace game;

namespace {

// The tests meet three codes: 0 for success, 2 for refused input, 1 for a settings file that
// cannot be read.
struct CommandResult {
  int code;
  std::string out;
  std::string err;
};

// Both streams are captured, so `out` can be parsed as JSON and `err` searched for its message.
CommandResult run(std::vector<std::string> args) {
  std::ostringstream out, err;
  int code = RunPrefsCommand(args, out, err);
  return {code, out.str(), err.str()};
}

TEST(PrefsCommand, SetWritesThroughTheProtectedStoreAndFlushes) {
  StateTestEnv env;
  env.start();
  // The leading "prefs" is optional: this call has it and the next ones leave it out.
  EXPECT_EQ(run({"prefs", "set", "silver", "int", "250000"}).code, 0);
  EXPECT_EQ(run({"set", "max_level", "int", "42"}).code, 0);
  EXPECT_EQ(run({"set", "game_data_jsonstring", "string", R"({"costume":[1001,1002]})"}).code, 0);
  EXPECT_EQ(run({"set", "ratio", "float", "2.5", "--force"}).code, 0);  // a key of the caller's own
  // stop() does not flush, so whatever is read after the restart was written to disk by `set`
  // itself.
  env.stop();
  env.start();  // read back from disk
  auto& p = GameProperty::Instance();
  EXPECT_EQ(p.GetSilver(), 250000);
  EXPECT_EQ(p.GetMaxLevel(), 42);
  EXPECT_EQ(p.GameDataJsonString(), R"({"costume":[1001,1002]})");

  CommandResult d = run({"dump"});
  ASSERT_EQ(d.code, 0);
  auto doc = nlohmann::json::parse(d.out);
  EXPECT_EQ(doc["silver"]["value"], 250000);
  EXPECT_EQ(doc["silver"]["type"], "int");
  EXPECT_EQ(doc["silver"]["valid"], true);
  EXPECT_EQ(doc["ratio"]["type"], "float");
  // The companion entries are not listed as settings of their own; their result appears as `valid`
  // on the value they protect.
  EXPECT_FALSE(doc.contains("silver_encryption_check"));
  EXPECT_FALSE(doc.contains("silver_used_key"));

  // An edit outside the game shows up as invalid.
  env.engine().settings().setInt("silver", 3);
  EXPECT_EQ(nlohmann::json::parse(run({"dump"}).out)["silver"]["valid"], false);
}

TEST(PrefsCommand, BadInputIsRefusedAndChangesNothing) {
  StateTestEnv env;
  env.start();
  ASSERT_EQ(run({"set", "silver", "int", "100"}).code, 0);
  // Covers missing words, trailing text after a number, a number beyond the int range, NaN, an
  // unknown type, direct writes to companion entries, a misspelled key and an unknown command.
  const std::vector<std::string> bad[] = {
      {},
      {"prefs"},
      {"set", "silver", "int"},
      {"set", "silver", "int", "12abc"},
      {"set", "silver", "int", "99999999999"},
      {"set", "silver", "float", "nan"},
      {"set", "silver", "double", "1"},
      {"set", "silver_encryption_check", "string", "x"},
      {"set", "silver_used_key", "int", "1"},
      {"set", "silvr", "int", "5"},  // a key the game never reads
      {"frobnicate"},
  };
  for (const auto& args : bad) {
    CommandResult r = run(args);
    EXPECT_EQ(r.code, 2);
    EXPECT_FALSE(r.err.empty());
  }
  // The first `set` stored 100, and none of the eleven refused calls may have touched it.
  EXPECT_EQ(GameProperty::Instance().GetSilver(), 100);
}

TEST(PrefsCommand, AnUnknownKeyIsRefusedWithTheKnownOnesUnlessForced) {
  StateTestEnv env;
  env.start();
  CommandResult r = run({"set", "max_levle", "int", "5"});
  EXPECT_EQ(r.code, 2);
  for (const char* known : {"max_level", "silver", "show_prologue"})
    EXPECT_NE(r.err.find(std::string("  ") + known + "\n"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--force"), std::string::npos) << r.err;
  EXPECT_FALSE(env.engine().settings().hasKey("max_levle"));
  EXPECT_EQ(run({"set", "max_levle", "int", "5", "--force"}).code, 0);
  EXPECT_TRUE(env.engine().settings().hasKey("max_levle"));
}

}  // namespace

namespace {

TEST(PrefsCommand, ATextThatIsNotUtf8IsRefusedAndTheSaveStaysWhole) {
  StateTestEnv env;
  env.start();
  ASSERT_EQ(run({"set", "note", "string", "fine", "--force"}).code, 0);
  // The octal escape \377 is the byte 0xFF, which never occurs in UTF-8. It ends after three
  // digits, whereas a hex escape would also swallow the following "cd".
  CommandResult r = run({"set", "note", "string", "ab\377cd", "--force"});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("UTF-8"), std::string::npos) << r.err;
  env.stop();
  env.start();
  EXPECT_EQ(nlohmann::json::parse(run({"dump"}).out)["note"]["value"], "fine");
}

TEST(PrefsCommand, DumpShowsExactlyWhatTheFileHolds) {
  StateTestEnv env;
  env.start();
  ASSERT_EQ(run({"set", "silver", "int", "5"}).code, 0);
  env.stop();
  // 4294967301 is 2^32 + 5, so cutting it to 32 bits would give 5, the very value set before. The
  // file has no check entry for it either, hence `valid` is false.
  std::ofstream(env.prefsFile(), std::ios::trunc) << R"({"silver": 4294967301, "silver_used_key": 0, "flag": true})";
  engine::log::setSink([](engine::log::Level, std::string_view) {});
  env.start();
  engine::log::setSink({});
  auto doc = nlohmann::json::parse(run({"dump"}).out);
  EXPECT_EQ(doc["silver"]["value"].dump(), "4294967301") << "not its low 32 bits";
  EXPECT_EQ(doc["silver"]["valid"], false);
  EXPECT_EQ(doc["flag"]["value"], true);
  EXPECT_EQ(GameProperty::Instance().GetSilver(), 1600) << "and the game reads the default";
}

TEST(PrefsCommand, ABrokenSettingsFileIsAMessageNotAnAbort) {
  StateTestEnv env;
  // Must come before writeResource(), which would otherwise overwrite settings.json in the shared
  // data folder.
  env.useOwnResources();
  env.writeResource("settings.json", "{ this is not json");
  env.start();
  CommandResult r = run({"dump"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("settings.json"), std::string::npos) << r.err;
}

}  // namespace
