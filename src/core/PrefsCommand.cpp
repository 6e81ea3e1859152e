/*
 * Runs the save editor's two commands against the settings of the running engine. RunPrefsCommand
 * normalises the arguments, brings up GameProperty so that digests can be computed, and passes
 * control to set or dump. The set path checks key, type and text before it writes through
 * EncryptedPrefs, then flushes. The dump path changes nothing: it collects the stored entries into
 * one JSON object and tests the digest of those that could be read. The return value is the exit
 * code that the header describes.
 */
#include "core/PrefsCommand.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/EncryptedPrefs.h"
#include "core/GameProperty.h"
#include "core/ProtectedStoreSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Utf8.h"
#include "tables/TableCells.h"

namespace game {

namespace {

const char* USAGE =
    "usage: velorine prefs set KEY int|float|string VALUE [--force]\n"
    "       velorine prefs dump\n";

// The size test comes first because the subtraction is unsigned and would wrap for a key shorter
// than the tail. A key equal to the tail counts as a match.
bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool isCompanionKey(const std::string& key) {
  return endsWith(key, EncryptedPrefs::ENCRYPTION_CHECK_SUFFIX) || endsWith(key, EncryptedPrefs::USED_KEY_SUFFIX);
}

// Needs the four arguments that the caller has counted: "set", key, type and text. Each return of
// 2 comes before a write, so a refused command leaves the stored value as it was.
int set(const std::vector<std::string>& a, bool force, std::ostream& out, std::ostream& err) {
  const std::string& key = a[1];
  const std::string& type = a[2];
  const std::string& text = a[3];
  // Tested before the force flag is looked at, so --force does not open companion entries to
  // direct writing; a digest written by hand would not belong to its value.
  if (key.empty() || isCompanionKey(key)) {
    err << "prefs: \"" << key << "\" is not a value key (digests and key indexes are written with their value)\n";
    return 2;
  }
  // A misspelt key would be written and never read: say so, unless the caller means it.
  const auto& known = GameProperty::Keys();
  // The match is exact, and against the stored spelling: "lv_ruvi_shot" is refused here, because
  // that level is kept under "lv_ruvi_host".
  if (!force && std::find(known.begin(), known.end(), key) == known.end()) {
    err << "prefs: the game keeps nothing under \"" << key << "\" (add --force to write it anyway); its keys are:\n";
    for (const auto& k : known) err << "  " << k << "\n";
    return 2;
  }
  if (type == "int") {
    int value = 0;
    if (!TableCells::ParseInt(text, value)) {
      err << "prefs: \"" << text << "\" is not a 32-bit integer\n";
      return 2;
    }
    EncryptedPrefs::SetInt(key, value);
  } else if (type == "float") {
    float value = 0;
    if (!TableCells::ParseFloat(text, value)) {
      err << "prefs: \"" << text << "\" is not a finite number\n";
      return 2;
    }
    EncryptedPrefs::SetFloat(key, value);  // finite: ParseFloat takes no NaN or infinity
  } else if (type == "string") {
    if (!engine::isValidUtf8(text)) {
      err << "prefs: the text for \"" << key << "\" is not valid UTF-8, which the save cannot hold\n";
      return 2;
    }
    EncryptedPrefs::SetString(key, text);
  } else {
    err << "prefs: unknown type \"" << type << "\"\n" << USAGE;
    return 2;
  }
  // The setters leave flushing to their caller, so the new value is reported as set only after
  // this succeeds. Failure gives 1, which sets it apart from the 2 of a usage error.
  if (!engine::Engine::current().settings().flush()) {
    err << "prefs: the settings file could not be written\n";
    return 1;
  }
  out << "set " << key << " (" << type << ") = " << text << "\n";
  return 0;
}

int dump(std::ostream& out) {
  // A nlohmann::json object keeps its keys sorted, so the output does not depend on the order in
  // which the settings are walked.
  nlohmann::json doc = nlohmann::json::object();
  const engine::StoredSettings& settings = engine::Engine::current().settings();
  // What no getter can use is shown exactly as the file holds it; it reads as the default.
  for (const auto& [key, raw] : settings.unreadable()) {
    if (isCompanionKey(key)) continue;
    // With exceptions switched off, raw text that is not JSON becomes a discarded value instead of
    // ending the whole dump.
    doc[key] = {{"type", "unreadable"}, {"value", nlohmann::json::parse(raw, nullptr, false)}, {"valid", false}};
  }
  for (const auto& [key, value] : settings.values()) {
    if (isCompanionKey(key)) continue;
    nlohmann::json entry;
    bool valid = false;
    // The alternatives are tried in turn and the last branch takes what remains as a string. A
    // further stored type would make std::get throw there, so it needs its own branch before that
    // one.
    if (const int* i = std::get_if<int>(&value)) {
      entry["type"] = "int";
      entry["value"] = *i;
      // The digest covers a type name and the value as text, so both must be given in the form
      // used for writing: the int 12 is checked as "int" and "12".
      valid = EncryptedPrefs::CheckEncryption(key, "int", std::to_string(*i));
    } else if (const float* f = std::get_if<float>(&value)) {
      entry["type"] = "float";
      entry["value"] = *f;
      valid = EncryptedPrefs::CheckEncryption(key, "float", EncryptedPrefs::FloatValueText(*f));
    } else {
      const std::string& s = std::get<std::string>(value);
      entry["type"] = "string";
      entry["value"] = s;
      valid = EncryptedPrefs::CheckEncryption(key, "string", s);
    }
    entry["valid"] = valid;
    doc[key] = std::move(entry);
  }
  // The replace handler puts a substitute character where a stored string is not valid UTF-8; the
  // default handler would throw and lose the whole dump.
  out << doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  return 0;
}

}  // namespace

int RunPrefsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::vector<std::string> a = args;
  if (!a.empty() && a.front() == "prefs") a.erase(a.begin());
  // Like the game, a settings file it cannot start without is a message, not an abort.
  try {
    GameProperty::Instance();  // the key strings must be in place before any digest
    if (a.size() == 1 && a[0] == "dump") return dump(out);
    const auto force = std::find(a.begin(), a.end(), "--force");
    // The flag may stand anywhere after "set" and is removed before the count: "set --force silver
    // int 500" becomes the four words that set expects. With dump it stays in place, so "dump
    // --force" ends at the usage text.
    const bool forced = force != a.end() && !a.empty() && a[0] == "set";
    if (forced) a.erase(force);
    if (a.size() == 4 && a[0] == "set") return set(a, forced, out, err);
  } catch (const SettingsError& e) {
    err << "prefs: " << e.what() << "\n";
    return 1;
  } catch (const std::exception& e) {
    err << "prefs: " << e.what() << "\n";
    return 1;
  }
  err << USAGE;
  return 2;
}

}  // namespace game
