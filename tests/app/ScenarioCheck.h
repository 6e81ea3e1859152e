#pragma once
// What a scenario script's own lines say about its run, checked after the run:
//   #expect FILE POINTER OP VALUE     OP: == != >= <= contains lacks   (POINTER: a JSON pointer)
//   #expect-exit N                    the exit status (0 unless said)
//   #expect-stderr TEXT               standard error contains TEXT
//   #expect-file FILE                 the run wrote FILE (a screenshot, say)
// and what it asks of the run before it starts:
//   #args ARGS                        more command-line options (--scene showcase)
//   #prefs KEY int|float|string VALUE a saved value written with the save editor
// A scenario must expect something besides exit status 0, and a line starting "#expect" that is
// none of these is a fault (a misspelt expectation would otherwise check nothing).
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "engine/core/BoundedJson.h"

namespace scenario {

struct Run {
  std::filesystem::path work;  // where the run wrote its files
  int exitCode = 0;
  std::string err;  // its standard error
};

// True when actual stands in relation op to the expected JSON value.
inline bool holds(const nlohmann::json& actual, const std::string& op, const nlohmann::json& expected) {
  if (op == "==") return actual == expected;
  if (op == "!=") return actual != expected;
  if (op == ">=") return actual.is_number() && actual >= expected;
  if (op == "<=") return actual.is_number() && actual <= expected;
  // Nothing in the list (or the text) matches, by the rule of contains.
  if (op == "lacks") return (actual.is_array() || actual.is_string()) && !holds(actual, "contains", expected);
  if (op == "contains") {
    if (actual.is_string() && expected.is_string())
      return actual.get<std::string>().find(expected.get<std::string>()) != std::string::npos;
    if (!actual.is_array()) return false;
    for (const auto& item : actual) {
      if (item == expected) return true;
      // An object matches when it has every field of the expected object.
      if (item.is_object() && expected.is_object()) {
        bool all = true;
        for (auto& [k, v] : expected.items()) all = all && item.contains(k) && item[k] == v;
        if (all) return true;
      }
    }
  }
  return false;
}

// Each line of the script that starts with `tag` followed by a space, without the tag.
inline std::vector<std::string> directives(const std::string& script, const std::string& tag) {
  std::vector<std::string> out;
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(tag + " ", 0) == 0) out.push_back(line.substr(tag.size() + 1));
  return out;
}

// One message per way the run differs from what the script expects; none when it passes.
inline std::vector<std::string> check(const std::string& script, const Run& run) {
  static const char* const kOps[] = {"==", "!=", ">=", "<=", "contains", "lacks"};
  std::vector<std::string> faults;
  int expectedExit = 0;
  int checks = 0;
  std::istringstream lines(script);
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    std::istringstream w(line);
    std::string tag;
    w >> tag;
    const std::string at = "line " + std::to_string(number) + ": ";
    if (tag == "#expect-exit") {
      if (!(w >> expectedExit)) faults.push_back(at + "#expect-exit needs a number");
    } else if (tag == "#expect-stderr") {
      std::string text;
      std::getline(w >> std::ws, text);
      if (text.empty()) faults.push_back(at + "#expect-stderr needs a text");
      else if (run.err.find(text) == std::string::npos)
        faults.push_back(at + "standard error lacks \"" + text + "\":\n" + run.err);
      ++checks;
    } else if (tag == "#expect-file") {
      std::string file;
      w >> file;
      std::error_code ec;
      if (file.empty() || !std::filesystem::exists(run.work / file, ec) || std::filesystem::file_size(run.work / file, ec) == 0)
        faults.push_back(at + "the run wrote no " + file);
      ++checks;
    } else if (tag == "#expect") {
      ++checks;
      std::string file, pointer, op, value;
      w >> file >> pointer >> op;
      std::getline(w >> std::ws, value);
      bool knownOp = false;
      for (const char* o : kOps) knownOp = knownOp || op == o;
      nlohmann::json expected = nlohmann::json::parse(value, nullptr, false);
      if (!knownOp || value.empty() || expected.is_discarded() || pointer.empty() || pointer[0] != '/') {
        faults.push_back(at + "#expect needs FILE POINTER OP VALUE (OP one of == != >= <= contains lacks, VALUE JSON): " +
                         line);
        continue;
      }
      if (!std::filesystem::exists(run.work / file)) {
        faults.push_back(at + "the run wrote no " + file + "; standard error:\n" + run.err);
        continue;
      }
      std::string why;
      auto dump = engine::parseBoundedJson(testsupport::readAll(run.work / file), &why);
      if (!dump) {
        faults.push_back(at + file + ": " + why);
        continue;
      }
      nlohmann::json::json_pointer ptr(pointer);
      if (!dump->contains(ptr)) {
        faults.push_back(at + file + " has no " + pointer);
      } else if (!holds((*dump)[ptr], op, expected)) {
        faults.push_back(at + pointer + " is " + (*dump)[ptr].dump().substr(0, 400) + ", expected " + op + " " + value);
      }
    } else if (tag.rfind("#expect", 0) == 0) {
      faults.push_back(at + "unknown expectation " + tag + " (see tests/app/ScenarioCheck.h)");
    }
  }
  if (run.exitCode != expectedExit)
    faults.push_back("exit status " + std::to_string(run.exitCode) + ", expected " + std::to_string(expectedExit) +
                     "; standard error:\n" + run.err);
  // An exit status of 0 alone is what any run that does not crash gives.
  if (checks == 0 && expectedExit == 0) faults.push_back("a scenario must expect something (#expect, #expect-stderr, #expect-file or a non-zero #expect-exit)");
  return faults;
}

}  // namespace scenario
