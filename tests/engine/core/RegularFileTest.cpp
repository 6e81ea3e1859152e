/*
 * Checks the size-capped reader on real files in a scratch folder. One test covers what may be
 * read: a plain file up to its cap, an empty one, and a link to a plain file. The other walks a
 * table of paths that must be refused, comparing the reason and the message of the exception
 * thrown for each.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/RegularFile.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
fs::path freshDir(const char* name) {
  // The process id keeps parallel runs apart, and clearing first removes leftovers of the same
  // name.
  fs::path d = fs::temp_directory_path() / ("velorine-regular-" + std::to_string(::getpid())) / name;
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}
void writeText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
}  // namespace

TEST(RegularFile, ReadsAPlainFileWholeUpToAndIncludingTheCap) {
  fs::path dir = freshDir("plain");
  // The explicit length 6 matters: without it the string would end at the zero byte, after "ab".
  writeText(dir / "a.txt", std::string("ab\0cd\n", 6));
  EXPECT_EQ(readRegularFile(dir / "a.txt", 6), std::string("ab\0cd\n", 6)) << "exactly the cap is allowed";
  writeText(dir / "empty", "");
  EXPECT_EQ(readRegularFile(dir / "empty", 0), "");
  fs::create_symlink(dir / "a.txt", dir / "link");
  EXPECT_EQ(readRegularFile(dir / "link", 100).size(), 6u) << "a link to a plain file is that file";
}

TEST(RegularFile, RefusesWhatIsNotASmallRegularFileWithoutReadingIt) {
  fs::path dir = freshDir("refused");
  writeText(dir / "seven", "1234567");
  fs::create_directories(dir / "folder");
  // With no writer on the other end, a plain read-only open of this FIFO would wait forever.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir / "zero-link");
  // A 4 GB file that takes no disk space: its size alone must refuse it.
  {
    std::ofstream(dir / "huge").close();
    ASSERT_EQ(::truncate((dir / "huge").c_str(), 4LL << 30), 0);
  }
  using Reason = FileReadError::Reason;
  struct Case {
    fs::path path;
    Reason reason;
    const char* says;
  } cases[] = {
      {dir / "missing", Reason::Missing, "does not exist"},
      {dir / "folder", Reason::NotRegular, "is a folder"},
      {dir / "fifo", Reason::NotRegular, "not a regular file"},  // would block a plain open
      {"/dev/zero", Reason::NotRegular, "not a regular file"},   // would never end
      {dir / "zero-link", Reason::NotRegular, "not a regular file"},
      {dir / "huge", Reason::TooLarge, "4294967296 bytes, more than the 1024 allowed"},
      {dir / "seven", Reason::TooLarge, "7 bytes, more than the 6 allowed"},
      {dir / "seven" / "inside", Reason::Missing, "does not exist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string());
    try {
      // The cap is 6 only for the seven-byte file, one byte too few; the other paths get 1024.
      readRegularFile(c.path, c.path.filename() == "seven" ? 6 : 1024);
      ADD_FAILURE() << "was read";
    } catch (const FileReadError& e) {
      EXPECT_EQ(e.reason(), c.reason) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.path.string()), std::string::npos) << "names the path: " << e.what();
    }
  }
}
