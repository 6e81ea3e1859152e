// balanceplot draws the tables it is given and refuses what is not a time-to-stage table.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "TestFiles.h"

namespace fs = std::filesystem;

namespace {

// Runs the built balanceplot as a separate process in a scratch directory, so the tests see what a
// user sees: exit code, error text and picture.
struct Plot : ::testing::Test {
  // The process id keeps test processes running at the same time out of each other's files.
  fs::path work = fs::temp_directory_path() / ("velorine-plot-" + std::to_string(::getpid()));
  void SetUp() override {
    // Leftovers of an interrupted run could include a c.png, which would break the check that a
    // refused table leaves no picture.
    fs::remove_all(work);
    fs::create_directories(work);
  }
  void TearDown() override { fs::remove_all(work); }
  // The temporary stream closes at the end of the statement, so the text is on disk before run()
  // starts the program.
  void write(const std::string& name, const std::string& text) { std::ofstream(work / name) << text; }
  // Returns the exit code, or -1 if the program did not exit normally. The arguments go to the
  // shell unquoted so that it splits them into words. Each run overwrites err.txt, which therefore
  // holds only the latest messages.
  int run(const std::string& args) {
    const std::string cmd = "cd '" + work.string() + "' && '" + (fs::path(VELORINE_TEST_BINARY_DIR) / "balanceplot").string() +
                            "' " + args + " >out.txt 2>err.txt";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

// The width and height of a PNG, from its header.
std::pair<int, int> pngSize(const std::string& bytes) {
  // Byte 0 of the signature is not a letter, so the comparison starts at 1. The height ends at
  // byte 24; anything shorter gives {0, 0}, which equals no expected size.
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  // PNG stores numbers with the highest byte first: 00 00 06 A4 is 6 * 256 + 164 = 1700. Without
  // the casts, A4 would be negative where char is signed and would spoil the upper bits.
  auto be = [&](std::size_t at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
  };
  return {be(16), be(20)};
}

}  // namespace

TEST_F(Plot, DrawsRunsWithAWallBesideTheModel) {
  // This run stops at stage 3 without reaching its goal, while the model goes on to stage 4, so
  // the tables differ in length.
  write("bot.json", R"({"seed": 1, "reached": false, "play_seconds": 9000,
    "stages": [{"stage": 1, "seconds": 0}, {"stage": 2, "seconds": 70}, {"stage": 3, "seconds": 140}]})");
  write("model.json", R"({"seed": 1, "model": true, "reached": true,
    "stages": [{"stage": 1, "seconds": 0}, {"stage": 2, "seconds": 60}, {"stage": 3, "seconds": 150}, {"stage": 4, "seconds": 400}]})");
  ASSERT_EQ(run("c.png --model model.json -- bot.json"), 0) << testsupport::readAll(work / "err.txt");
  EXPECT_EQ(pngSize(testsupport::readAll(work / "c.png")), std::make_pair(1700, 1500));
}

TEST_F(Plot, RefusesWhatIsNotATimeToStageTable) {
  const struct {
    const char* what;
    const char* text;
    const char* says;
  } cases[] = {
      {"not JSON", "stage,seconds\n1,0\n", "is not a time-to-stage table"},
      {"no stages", R"({"seed": 1})", "is not a time-to-stage table"},
      {"a row without seconds", R"({"stages": [{"stage": 1}]})", "has a row without a stage or seconds"},
      {"stages going back", R"({"stages": [{"stage": 2, "seconds": 5}, {"stage": 1, "seconds": 9}]})", "out of order"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    write("t.json", c.text);
    EXPECT_EQ(run("c.png t.json"), 1);
    EXPECT_NE(testsupport::readAll(work / "err.txt").find(c.says), std::string::npos) << testsupport::readAll(work / "err.txt");
    EXPECT_FALSE(fs::exists(work / "c.png"));
  }
  EXPECT_EQ(run("c.png missing.json"), 1);
  // Naming no table at all is a usage error with its own code, 2; unreadable or unsuitable tables
  // give 1.
  EXPECT_EQ(run("c.png"), 2);
}
