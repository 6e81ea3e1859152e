/*
 * Turns a name list into a vector in file order. load reads the whole file and passes its path to
 * parse as the origin that error messages name.
 */
#include "ExpectedList.h"

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace ExpectedList {

std::vector<std::string> parse(const std::string& text, const std::string& origin) {
  std::vector<std::string> names;
  std::set<std::string> seen;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before blank and comment lines are skipped, so messages give the true line.
    ++number;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string name, extra;
    // Reading by word also drops the carriage return that binary mode keeps in CRLF files.
    if (!(words >> name)) continue;
    if (words >> extra) {
      throw std::runtime_error(origin + ":" + std::to_string(number) + ": one name a line, found '" + name +
                               " " + extra + "'");
    }
    if (!seen.insert(name).second) {
      throw std::runtime_error(origin + ":" + std::to_string(number) + ": '" + name + "' is listed twice");
    }
    names.push_back(name);
  }
  return names;
}

std::vector<std::string> load(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) throw std::runtime_error("cannot read the name list " + path);
  std::stringstream ss;
  ss << f.rdbuf();
  return parse(ss.str(), path);
}

}  // namespace ExpectedList
