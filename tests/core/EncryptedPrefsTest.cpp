/*
 * Checks a settings layer that stores a value in plain form beside two companion entries: an MD5
 * check and the index of the key string that went into it. A read recomputes the check and gives
 * the caller's default when it does not match. The fixture tests write through EncryptedPrefs and
 * then inspect or edit the entries through the raw store, or do the reverse for records with known
 * checks. The remaining tests cover the digest, the text form of floats and the parsing of the
 * secrets by themselves. The last test also edits the file on disk between two engine runs.
 */
#include "core/EncryptedPrefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/GameProperty.h"
#include "core/ProtectedStoreSettings.h"
#include "core/StateTestEnv.h"
#include "engine/core/Log.h"

using namespace game;

namespace {

class EncryptedPrefsTest : public ::testing::Test {
 protected:
  // The order matters: the engine has to be running before the key strings go in, and both have to
  // be there before a test writes its first checked value.
  void SetUp() override {
    env.start();
    GameProperty::Instance();  // installs the key strings, as at game start
  }
  // Goes around EncryptedPrefs, so a test can see the companion entries or change one entry while
  // the check stays as it was.
  engine::StoredSettings& raw() { return env.engine().settings(); }

  StateTestEnv env;
};

// MD5 pads a message with one marker byte and an 8-byte length. 55 bytes therefore just fill a
// block (55 + 1 + 8 = 64), while 56 bytes spill into a second one; 64 and 65 bytes do the same
// around a full block of text.
TEST(Md5, KnownDigestsAreLowercaseHexWithLeadingZeros) {
  struct Case {
    const char* text;
    const char* digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
      // Lengths either side of where the padding needs a second 64-byte block.
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
       "ef1772b6dff9a122358552954ad0df65"},
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
       "3b0c8ac703f828b04c6c197006d17218"},
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
       "014842d480b571495a4a0363793f7367"},
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
       "c743a45e0d2e6a95cb859adae0248435"},
      // UTF-8 bytes of a Korean word, so multi-byte text is digested byte for byte.
      {"\xEB\xA3\xA8\xEB\xB9\x84", "3c33bb1383e040cd5d57d4fdb30bc686"},
  };
  for (const auto& c : cases) {
    std::string d = EncryptedPrefs::Md5(c.text);
    // 16 bytes at two digits each. A byte printed without its leading zero would make the text
    // shorter.
    EXPECT_EQ(d.size(), 32u) << c.text;
    EXPECT_EQ(d.find_first_not_of("0123456789abcdef"), std::string::npos) << d;
    if (c.digest) {
      EXPECT_EQ(d, c.digest);
    }
  }
  // A digest whose first byte is below 16 keeps its leading zero ("a" -> 0cc175b9...).
  EXPECT_EQ(EncryptedPrefs::Md5("a"), "0cc175b9c0f1b6a831c399e269772661");
}

// Rounding goes towards minus infinity, not towards zero: -0.0004 gives -0.4 and so "-1", while
// 0.0004 gives "0". Negative zero loses its sign. 2.6f is stored slightly below 2.6, so its
// product with 1000 has to be rounded to a float before the floor; kept in double precision it
// would come out as 2599. A change to any of this alters the digests of floats already saved.
TEST(FloatValueText, ThousandthsRoundedDown) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {{2.5f, "2500"},     {0.0004f, "0"},     {2.5004f, "2500"}, {2.6f, "2600"},
               {-0.0004f, "-1"},   {-3.25f, "-3250"},  {0.0f, "0"},       {-0.0f, "0"},
               {1234.567f, "1234567"}, {9999.999f, "9999999"}};
  for (const auto& c : cases) EXPECT_EQ(EncryptedPrefs::FloatValueText(c.value), c.text) << c.value;
}

TEST_F(EncryptedPrefsTest, DigestIsMd5OfTagPrivateKeyKeyStringAndValueText) {
  // The test loads the same secrets as the game and builds the digest input by hand, so a change
  // in the order of the parts or in the separators fails here, even when writing and reading still
  // agree with each other.
  auto settings = ProtectedStoreSettings::Load();
  EncryptedPrefs::SetInt("silver", 1600);
  EncryptedPrefs::SetFloat("f", 2.5f);
  EncryptedPrefs::SetString("s", "hello");
  struct Case {
    const char* key;
    // The '%' holds the place of the key string, which is known only after the write has drawn its
    // index.
    std::string input;
  } cases[] = {{"silver", "int_" + settings.privateKey + "_%_1600"},
               {"f", "float_" + settings.privateKey + "_%_2500"},
               {"s", "string_" + settings.privateKey + "_%_hello"}};
  for (auto& c : cases) {
    // The default of -1 makes a missing index entry fail the range check below.
    int index = raw().getInt(std::string(c.key) + "_used_key", -1);
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 5);
    std::string input = c.input;
    // Replaces the first '%' in the text, which relies on the private key before it containing
    // none.
    input.replace(input.find('%'), 1, settings.keyStrings[index]);
    EXPECT_EQ(raw().getString(std::string(c.key) + "_encryption_check"), EncryptedPrefs::Md5(input))
        << c.key;
  }
  // The values themselves lie readable under their own keys; the digest guards them against change
  // but does not hide them.
  EXPECT_EQ(raw().getInt("silver"), 1600);
  EXPECT_EQ(raw().getFloat("f"), 2.5f);
  EXPECT_EQ(raw().getString("s"), "hello");
}

// Records as an earlier build of the game wrote them (their checks were made by another MD5
// implementation), under the shipped private key and each of the five key strings: they must
// keep reading back, or an update would wipe every player's coins.
TEST_F(EncryptedPrefsTest, RecordsWrittenByEarlierBuildsReadBack) {
  // A check belongs to one fixed value per type: 1600 for int, 2.5 for float and the Korean word
  // below for string.
  struct Case {
    const char* type;
    int keyIndex;
    const char* check;
  } cases[] = {
      {"int", 0, "df139b134dd813da04a0e3bc11a25379"},
      {"string", 0, "081a4d567772c309f4505810136d81b1"},
      {"float", 0, "54f1d9e1d679211a537f3ba38f24d4d7"},
      {"int", 1, "0201642b7ed74a68ba54e5b8576833d1"},
      {"string", 1, "e53665e76beb08eb6d08eaf98e258ab2"},
      {"float", 1, "e1fbecad366d64a9867bbcfe745f8400"},
      {"int", 2, "5c87a94641fc2b6a278c14e7b8167e3f"},
      {"string", 2, "76ab3f44fab45d3fced8ec25b2725378"},
      {"float", 2, "bc2d07312ec18750b81095832b94b526"},
      {"int", 3, "a9e0173d503aa44bcc61703bfb7f8255"},
      {"string", 3, "ec4e43e197319e0d8a3bda72ffd2ff23"},
      {"float", 3, "fa3bcd3f5c5bdd29499a8f0284551422"},
      {"int", 4, "48252d64fa968c10b71f847223e36d18"},
      {"string", 4, "499d8c3778045a373d3def43a9e4114a"},
      {"float", 4, "7fb4d068e95a8473be31e2269a9b76ab"},
  };
  const std::string word = "\xEB\xA3\xA8\xEB\xB9\x84";
  // Reads the record back as its type, or fallback when its check does not hold.
  auto readBack = [](const std::string& type, const std::string& key) -> std::string {
    // The fallbacks -1 and "none" differ from the values stored below, so a refused record cannot
    // pass for one that was read. Numbers become text so that one comparison serves all three
    // types.
    if (type == "int") return std::to_string(EncryptedPrefs::GetInt(key, -1));
    if (type == "float") return std::to_string(EncryptedPrefs::GetFloat(key, -1.0f));
    return EncryptedPrefs::GetString(key, "none");
  };
  for (const auto& c : cases) {
    // A key of its own for each row, such as "old_int0", so no row can read entries left by
    // another.
    const std::string key = std::string("old_") + c.type + std::to_string(c.keyIndex);
    const std::string type = c.type;
    std::string stored;
    if (type == "int") {
      raw().setInt(key, 1600);
      stored = "1600";
    } else if (type == "float") {
      ASSERT_TRUE(raw().setFloat(key, 2.5f));
      stored = std::to_string(2.5f);
    } else {
      ASSERT_TRUE(raw().setString(key, word));
      stored = word;
    }
    // Index and check go in through the raw store, because the setters would draw an index and
    // compute a check themselves, and the old digest would not be tested.
    raw().setInt(key + "_used_key", c.keyIndex);
    ASSERT_TRUE(raw().setString(key + "_encryption_check", c.check));
    EXPECT_EQ(readBack(type, key), stored) << key;
    // One changed digit of the check and the record no longer reads.
    std::string wrong = c.check;
    // Picks a digit that is certain to differ: a leading 'd' becomes '0', and a leading '0'
    // becomes '1'.
    wrong[0] = wrong[0] == '0' ? '1' : '0';
    ASSERT_TRUE(raw().setString(key + "_encryption_check", wrong));
    const std::string fallback =
        type == "int" ? "-1" : type == "float" ? std::to_string(-1.0f) : std::string("none");
    EXPECT_EQ(readBack(type, key), fallback) << key;
  }
}

// With an even draw, the chance that a given index is missing after 200 writes is 0.8 to the power
// 200, about 4e-20, so the randomness does not make this test unsteady.
TEST_F(EncryptedPrefsTest, KeyIndexIsDrawnAmongAllFiveKeyStrings) {
  bool seen[5] = {};
  for (int i = 0; i < 200; ++i) {
    EncryptedPrefs::SetInt("k", i);
    int index = raw().getInt("k_used_key", -1);
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 5);
    seen[index] = true;
    // The same key is overwritten each time, so value, index and check must be replaced together;
    // a stale one would give -1 here.
    ASSERT_EQ(EncryptedPrefs::GetInt("k", -1), i);
  }
  for (bool s : seen) EXPECT_TRUE(s);
}

TEST_F(EncryptedPrefsTest, FreshInstallReturnsDefaults) {
  EXPECT_EQ(EncryptedPrefs::GetInt("silver", 1600), 1600);
  EXPECT_TRUE(EncryptedPrefs::GetBool("sound", true));
  EXPECT_FALSE(EncryptedPrefs::GetBool("sound"));
  EXPECT_EQ(EncryptedPrefs::GetFloat("f", 9.0f), 9.0f);
  EXPECT_EQ(EncryptedPrefs::GetString("s", "dflt"), "dflt");
  // Without a default from the caller, a missing int reads as 0, just as a missing bool above
  // reads as false.
  EXPECT_EQ(EncryptedPrefs::GetInt("never"), 0);
  // A raw zero without a digest is no value.
  raw().setInt("plain", 0);
  EXPECT_EQ(EncryptedPrefs::GetInt("plain", 5), 5);
}

// Zero, false and empty text are legitimate stored values. The defaults passed here differ from
// them, so a read that took an empty-looking value for a missing one would fail.
TEST_F(EncryptedPrefsTest, StoredValuesReadBackIncludingZeroAndEmptyText) {
  EncryptedPrefs::SetInt("zero", 0);
  EXPECT_EQ(EncryptedPrefs::GetInt("zero", 5), 0);
  EncryptedPrefs::SetInt("neg", -3);
  EXPECT_EQ(EncryptedPrefs::GetInt("neg", 5), -3);
  EncryptedPrefs::SetString("empty", "");
  EXPECT_EQ(EncryptedPrefs::GetString("empty", "not empty"), "");
  EncryptedPrefs::SetFloat("f", 2.5f);
  EXPECT_EQ(EncryptedPrefs::GetFloat("f", 9.0f), 2.5f);
  EncryptedPrefs::SetBool("b", true);
  // A bool is kept as the int 1 or 0, under the rules for ints.
  EXPECT_EQ(raw().getInt("b"), 1);
  EXPECT_TRUE(EncryptedPrefs::GetBool("b", false));
  EncryptedPrefs::SetBool("b", false);
  // The raw default of 7 shows that a 0 was really written and the entry is not just absent.
  EXPECT_EQ(raw().getInt("b", 7), 0);
  EXPECT_FALSE(EncryptedPrefs::GetBool("b", true));
  // An int other than 0 and 1 also reads as true, so GetBool does not compare with 1.
  EncryptedPrefs::SetInt("five", 5);
  EXPECT_TRUE(EncryptedPrefs::GetBool("five", false));
}

// The digest covers the text in thousandths, not the bits of the float. 2.5 and 2.5004 both give
// "2500", so the edited value passes; 2.6 gives "2600" and fails.
TEST_F(EncryptedPrefsTest, FloatEditWithinTheSameThousandthStillChecks) {
  EncryptedPrefs::SetFloat("f", 2.5f);
  raw().setFloat("f", 2.5004f);
  EXPECT_EQ(EncryptedPrefs::GetFloat("f", 9.0f), 2.5004f);  // the raw float, not 2.5
  raw().setFloat("f", 2.6f);
  EXPECT_EQ(EncryptedPrefs::GetFloat("f", 9.0f), 9.0f);
}

// Every way of editing the save outside the game makes the read fall back to the default.
TEST_F(EncryptedPrefsTest, TamperingYieldsTheDefault) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas capture nothing and get the store as an argument.
    void (*edit)(engine::StoredSettings&);
  } cases[] = {
      {"value changed", [](engine::StoredSettings& s) { s.setInt("silver", 999999); }},
      {"value retyped as float", [](engine::StoredSettings& s) { s.setFloat("silver", 1234.0f); }},
      {"value retyped as text", [](engine::StoredSettings& s) { s.setString("silver", "1234"); }},
      {"value deleted", [](engine::StoredSettings& s) { s.deleteKey("silver"); }},
      {"digest one digit changed",
       [](engine::StoredSettings& s) {
         std::string d = s.getString("silver_encryption_check");
         d[7] = d[7] == '0' ? '1' : '0';
         s.setString("silver_encryption_check", d);
       }},
      {"digest upper-cased",
       [](engine::StoredSettings& s) {
         std::string d = s.getString("silver_encryption_check");
         // toupper is undefined for negative values, hence the detour through unsigned char. The
         // digests are compared as text, so the same hex number in capitals does not match.
         for (char& c : d) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
         s.setString("silver_encryption_check", d);
       }},
      {"digest deleted", [](engine::StoredSettings& s) { s.deleteKey("silver_encryption_check"); }},
      {"index moved to another key string",
       [](engine::StoredSettings& s) {
         // The remainder keeps the index within 0 to 4 (4 becomes 0), so it is the digest that
         // fails here and not the range check.
         s.setInt("silver_used_key", (s.getInt("silver_used_key") + 1) % 5);
       }},
      {"index out of range", [](engine::StoredSettings& s) { s.setInt("silver_used_key", 5); }},
      {"index negative", [](engine::StoredSettings& s) { s.setInt("silver_used_key", -1); }},
  };
  for (const auto& c : cases) {
    // Writes the whole record anew, so the damage of one case does not reach the next. The read
    // below then proves that the record was good before the edit.
    EncryptedPrefs::SetInt("silver", 4321);
    ASSERT_EQ(EncryptedPrefs::GetInt("silver", 1600), 4321);
    c.edit(raw());
    EXPECT_EQ(EncryptedPrefs::GetInt("silver", 1600), 1600) << c.what;
  }
}

// The int 0, the text "0" and the float 0.0 all have the value text "0", so that text alone could
// not tell them apart. The digest input begins with a tag for the type, which makes their checks
// differ.
TEST_F(EncryptedPrefsTest, ReadingWithAnotherTypeYieldsTheDefault) {
  EncryptedPrefs::SetInt("k", 3);
  EXPECT_EQ(EncryptedPrefs::GetFloat("k", 9.0f), 9.0f);
  EXPECT_EQ(EncryptedPrefs::GetString("k", "d"), "d");
  EncryptedPrefs::SetString("t", "0");
  EXPECT_EQ(EncryptedPrefs::GetInt("t", 7), 7);
  EncryptedPrefs::SetFloat("f", 0.0f);
  EXPECT_EQ(EncryptedPrefs::GetInt("f", 7), 7);
}

// Value, check and index must go together, or leftovers would stay in the save after the key is
// gone.
TEST_F(EncryptedPrefsTest, DeleteKeyRemovesAllThreeEntries) {
  EncryptedPrefs::SetInt("k", 3);
  EXPECT_TRUE(EncryptedPrefs::HasKey("k"));
  EncryptedPrefs::DeleteKey("k");
  EXPECT_FALSE(EncryptedPrefs::HasKey("k"));
  EXPECT_FALSE(raw().hasKey("k_encryption_check"));
  EXPECT_FALSE(raw().hasKey("k_used_key"));
  EXPECT_EQ(EncryptedPrefs::GetInt("k", 7), 7);
  // HasKey looks at the value only, not at the digest.
  raw().setInt("bare", 1);
  // HasKey is therefore no promise that a read succeeds: with no check beside it, this entry would
  // read as the default, like "plain" in the test of the fresh install.
  EXPECT_TRUE(EncryptedPrefs::HasKey("bare"));
}

TEST(ProtectedStoreSettings, RejectsMissingOrMalformedSecrets) {
  const char* bad[] = {
      "not json",
      "[]",
      "{}",
      R"({"protected_store": {"private_key": "short", "key_strings": ["aaaaaaaa","bbbbbbbb","cccccccc","dddddddd","eeeeeeee"]}})",
      R"({"protected_store": {"private_key": "01234567890123456789", "key_strings": ["aaaaaaaa","bbbbbbbb"]}})",
      R"({"protected_store": {"private_key": "01234567890123456789", "key_strings": ["aaaaaaaa","bbbbbbbb","cccccccc","dddddddd",5]}})",
  };
  // The rows run from text that is no JSON, through a wrong top level and a missing section, to a
  // private key that is too short, too few key strings and a key string that is a number. All must
  // surface as SettingsError, so a caller needs to catch one type and not those of the JSON
  // library.
  for (const char* text : bad) EXPECT_THROW(ProtectedStoreSettings::Parse(text), SettingsError) << text;
  // Members beside the protected store are ignored.
  auto ok = ProtectedStoreSettings::Parse(
      R"({"other": 1, "protected_store": {"private_key": "01234567890123456789", "key_strings": ["aaaaaaaa","bbbbbbbb","cccccccc","dddddddd","eeeeeeee"]}})");
  EXPECT_EQ(ok.privateKey, "01234567890123456789");
  EXPECT_EQ(ok.keyStrings[4], "eeeeeeee");
}

}  // namespace

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string.
std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// One edited or unstorable value costs only itself: the others keep reading, nothing is set aside.
TEST_F(EncryptedPrefsTest, OneBadValueCannotWipeTheOthers) {
  EncryptedPrefs::SetInt("silver", 1600);
  EncryptedPrefs::SetInt("max_level", 0);  // its digest is the digest of "0"
  EncryptedPrefs::SetInt("ruvi_oil", 30);
  EncryptedPrefs::SetFloat("ratio", 2.5f);
  EncryptedPrefs::SetString("note", "kept");
  // Silences the log during the refused writes and the damaged start.
  engine::log::setSink([](engine::log::Level, std::string_view) {});
  // JSON has no number for NaN or infinity, and the byte 0xFF in the text below never occurs in
  // valid UTF-8. Such a value must be turned away before it reaches the file, and the earlier
  // value must survive with its check.
  EncryptedPrefs::SetFloat("ratio", std::nanf(""));      // refused whole
  EncryptedPrefs::SetFloat("ratio", INFINITY);           // refused whole
  EncryptedPrefs::SetString("note", "ab\377cd");         // refused whole
  ASSERT_TRUE(raw().flush()) << "the save still works";
  EXPECT_EQ(EncryptedPrefs::GetFloat("ratio", 9.0f), 2.5f);
  EXPECT_EQ(EncryptedPrefs::GetString("note", "x"), "kept");

  // Edits outside the game: a number turned into true, a zero into a number beyond 32 bits.
  env.stop();
  auto doc = nlohmann::json::parse(readFile(env.prefsFile()));
  doc["silver"] = true;
  // 4294967296 is 2 to the power 32, so its low 32 bits are 0, the very value whose check is on
  // file. The range has to be tested before the number is narrowed.
  doc["max_level"] = 4294967296LL;
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // engine starts again.
  std::ofstream(env.prefsFile(), std::ios::trunc) << doc.dump();
  env.start();
  engine::log::setSink({});
  EXPECT_TRUE(raw().quarantined().empty()) << "the file is not set aside";
  EXPECT_EQ(EncryptedPrefs::GetInt("silver", 7), 7);
  EXPECT_EQ(EncryptedPrefs::GetInt("max_level", 7), 7) << "not read as its low 32 bits, which would check";
  EXPECT_EQ(EncryptedPrefs::GetInt("ruvi_oil", 7), 30);
  EXPECT_EQ(EncryptedPrefs::GetFloat("ratio", 9.0f), 2.5f);
}

}  // namespace
