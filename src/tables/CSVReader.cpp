#include "tables/CSVReader.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>
#include <stdexcept>

#include "tables/CsvLineError.h"

namespace game {

namespace {

// The field pattern, run by PCRE2 on bytes: duplicate names for the three captures of x, and no
// automatic capture so that only x captures (the groups are numbered 1 to 3 in pattern order).
const char* FIELD_PATTERN = R"re((((?<x>(?=[,\r\n]+))|"(?<x>([^"]|"")+)"|(?<x>[^,\r\n]+)),?))re";

struct CodeDeleter {
  void operator()(pcre2_code* c) const { pcre2_code_free(c); }
};
struct MatchDataDeleter {
  void operator()(pcre2_match_data* m) const { pcre2_match_data_free(m); }
};
struct MatchContextDeleter {
  void operator()(pcre2_match_context* c) const { pcre2_match_context_free(c); }
};

// A long quoted field costs the interpreter a backtracking frame per character; past this much
// memory (in KiB) the match fails with an error instead of taking the machine's memory.
constexpr uint32_t MATCH_HEAP_LIMIT_KIB = 128 * 1024;

pcre2_match_context* matchContext() {
  static std::unique_ptr<pcre2_match_context, MatchContextDeleter> context = [] {
    pcre2_match_context* c = pcre2_match_context_create(nullptr);
    if (c) pcre2_set_heap_limit(c, MATCH_HEAP_LIMIT_KIB);
    return std::unique_ptr<pcre2_match_context, MatchContextDeleter>(c);
  }();
  return context.get();
}

const pcre2_code* fieldPattern() {
  static std::unique_ptr<pcre2_code, CodeDeleter> code = [] {
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* c = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(FIELD_PATTERN), PCRE2_ZERO_TERMINATED,
                                  PCRE2_DUPNAMES | PCRE2_NO_AUTO_CAPTURE, &error, &offset, nullptr);
    if (!c) {
      PCRE2_UCHAR message[256];
      pcre2_get_error_message(error, message, sizeof message);
      throw std::logic_error(std::string("CSV field pattern: ") + reinterpret_cast<char*>(message));
    }
    pcre2_jit_compile(c, PCRE2_JIT_COMPLETE);  // optional: without JIT the interpreter runs it
    return std::unique_ptr<pcre2_code, CodeDeleter>(c);
  }();
  return code.get();
}

std::string undouble(const std::string& field) {
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    out += field[i];
    if (field[i] == '"' && i + 1 < field.size() && field[i + 1] == '"') ++i;
  }
  return out;
}

}  // namespace

std::vector<std::string> CSVReader::SplitCsvLine(const std::string& line) {
  const pcre2_code* code = fieldPattern();
  std::unique_ptr<pcre2_match_data, MatchDataDeleter> match(
      pcre2_match_data_create_from_pattern(code, nullptr));
  auto subject = reinterpret_cast<PCRE2_SPTR>(line.data());
  const PCRE2_SIZE length = line.size();

  std::vector<std::string> fields;
  PCRE2_SIZE pos = 0;
  while (pos <= length) {
    int rc = pcre2_match(code, subject, length, pos, 0, match.get(), matchContext());
    if (rc == PCRE2_ERROR_JIT_STACKLIMIT)  // a very long quoted field: let the interpreter do it
      rc = pcre2_match(code, subject, length, pos, PCRE2_NO_JIT, match.get(), matchContext());
    if (rc == PCRE2_ERROR_NOMATCH) break;
    if (rc < 0) {
      PCRE2_UCHAR message[256];
      pcre2_get_error_message(rc, message, sizeof message);
      throw CsvLineError(-1, static_cast<int>(fields.size()),
                         std::string("the line could not be split: ") + reinterpret_cast<char*>(message));
    }
    PCRE2_SIZE* ov = pcre2_get_ovector_pointer(match.get());
    std::string field;
    for (int group = 1; group <= 3; ++group) {
      if (group < rc && ov[2 * group] != PCRE2_UNSET) {
        field.assign(line, ov[2 * group], ov[2 * group + 1] - ov[2 * group]);
        break;
      }
    }
    fields.push_back(std::move(field));
    pos = ov[1] == ov[0] ? ov[1] + 1 : ov[1];
  }
  return fields;
}

CsvGrid CSVReader::SplitCsvGrid(const std::string& csvText) {
  std::vector<std::vector<std::string>> lines;
  std::size_t start = 0;
  while (true) {
    std::size_t end = csvText.find('\n', start);
    std::string line = csvText.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::vector<std::string> fields;
    try {
      fields = SplitCsvLine(line);
    } catch (const CsvLineError& e) {
      throw CsvLineError(static_cast<int>(lines.size()), e.column(), e.what());
    }
    for (auto& f : fields) f = undouble(f);
    lines.push_back(std::move(fields));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return CsvGrid(std::move(lines));
}

}  // namespace game
