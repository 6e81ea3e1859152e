#include "sdk/UrlTextReader.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <limits>

#include "services/LoopbackHttpServer.h"
#include "services/ServicesTestSupport.h"

using sdk::UrlTextReader;
using services_test::TempDir;
using services_test::writeText;
namespace fs = std::filesystem;

namespace {

TEST(UrlTextReaderTest, ReadsFilesByRelativeAndAbsolutePath) {
  TempDir dir;
  writeText(dir / "remote.json", "{\"a\":1}");
  auto relative = UrlTextReader::read("file://remote.json", dir.path(), 1);
  ASSERT_TRUE(relative.ok) << relative.error;
  EXPECT_EQ(relative.text, "{\"a\":1}");
  // The base folder does not exist on purpose: an absolute path must not depend on it.
  auto absolute = UrlTextReader::read("file://" + (dir / "remote.json").string(), "/nonexistent", 1);
  ASSERT_TRUE(absolute.ok) << absolute.error;
  EXPECT_EQ(absolute.text, "{\"a\":1}");
}

TEST(UrlTextReaderTest, RefusesWhatIsNotAPlainReadableFile) {
  TempDir dir;
  std::filesystem::create_directories(dir / "folder");
  for (const char* url : {"file://missing.json", "file://folder", "file://"}) {
    SCOPED_TRACE(url);
    auto r = UrlTextReader::read(url, dir.path(), 1);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
  }
}

// libcurl is opened by the first http:// read, not at start: each half runs in a fresh process.
TEST(UrlTextReaderTest, OnlyAnHttpSourceLoadsLibcurl) {
  // In this style the test program is started again for each EXPECT_EXIT, so a libcurl that an
  // earlier test loaded is not present in the child.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // RTLD_NOLOAD gives a handle only if the library is already in the process, so asking does not
  // load it.
  auto curlLoaded = [] { return dlopen("libcurl.so.4", RTLD_LAZY | RTLD_NOLOAD) != nullptr; };
  EXPECT_EXIT(
      {
        TempDir dir;
        writeText(dir / "remote.json", "{}");
        bool read = UrlTextReader::read("file://remote.json", dir.path(), 1).ok;
        std::exit(read && !curlLoaded() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        LoopbackHttpServer server("{}");
        bool read = UrlTextReader::read(server.url(), {}, 5).ok;
        std::exit(read && curlLoaded() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(UrlTextReaderTest, FetchesFromALoopbackServer) {
  LoopbackHttpServer server("{\"boost_duration\":90}");
  auto r = UrlTextReader::read(server.url(), {}, 5);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.text, "{\"boost_duration\":90}");
  EXPECT_EQ(server.requests(), 1);
  EXPECT_NE(server.lastRequest().find("GET /remote_config.json"), std::string::npos);

  // The host may also be given by name, not only as a number.
  auto viaLocalhost = UrlTextReader::read("http://localhost:" + std::to_string(server.port()) + "/x", {}, 5);
  EXPECT_TRUE(viaLocalhost.ok) << viaLocalhost.error;
}

TEST(UrlTextReaderTest, AnHttpErrorStatusIsAFailure) {
  LoopbackHttpServer server("nope", 404);
  auto r = UrlTextReader::read(server.url(), {}, 5);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("404"), std::string::npos) << r.error;
}

TEST(UrlTextReaderTest, GivesUpWhenTheServerDoesNotAnswerInTime) {
  LoopbackHttpServer server("", 200, LoopbackHttpServer::Mode::Stall);
  auto r = UrlTextReader::read(server.url(), {}, 0.3);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("timed out"), std::string::npos) << r.error;
}

TEST(UrlTextReaderTest, RefusesAnswersLargerThanTheLimit) {
  // One byte over the limit, the smallest answer that must be refused.
  LoopbackHttpServer server(std::string(UrlTextReader::kMaxBytes + 1, 'x'));
  auto r = UrlTextReader::read(server.url(), {}, 5);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("larger"), std::string::npos) << r.error;
}

TEST(UrlTextReaderTest, RefusesEverythingButFileAndLoopbackHttp) {
  // None of these is contacted: each is refused before any connection is made.
  const char* refused[] = {
      "http://example.com/remote_config.json",
      "http://10.0.0.1/remote_config.json",
      "http://127.0.0.1.example.com/x",
      "http://localhost@example.com/x",
      "https://127.0.0.1/x",
      "ftp://127.0.0.1/x",
      "remote_config.json",
  };
  // Two of these only look local: in one the loopback address is merely the start of a longer host
  // name, in the other "localhost" stands before an @ and is a user name, so the host is what
  // follows. The last one has no scheme at all.
  for (const char* url : refused) {
    SCOPED_TRACE(url);
    auto r = UrlTextReader::read(url, {}, 1);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
  }
}

TEST(UrlTextReaderTest, TellsLoopbackHostsApart) {
  const std::pair<const char*, bool> hosts[] = {
      {"localhost", true},  {"127.0.0.1", true},      {"127.8.9.10", true}, {"::1", true},
      {"[::1]", true},      {"128.0.0.1", false},     {"0.0.0.0", false},   {"example.com", false},
      {"[::2]", false},     {"localhost.evil", false}, {"", false},
  };
  // The whole 127 block counts as loopback, not just its first address, and the IPv6 form is
  // accepted with or without brackets. A name that only begins with "localhost" is another host.
  for (const auto& [host, loopback] : hosts) {
    SCOPED_TRACE(host);
    EXPECT_EQ(UrlTextReader::isLoopbackHost(host), loopback);
  }
}

}  // namespace

namespace {

TEST(UrlTextReaderTest, ARelativeFileSourceStaysInsideItsFolder) {
  TempDir dir;
  fs::create_directories(dir / "res" / "sub");
  writeText(dir / "res" / "sub" / "inside.json", "{}");
  writeText(dir / "outside.json", "{\"secret\":1}");
  // The link lies inside the folder but leads out of it, so looking at the text of the path is not
  // enough; the place it resolves to counts.
  fs::create_symlink(dir / "outside.json", dir / "res" / "link.json");
  // Reading a FIFO that nobody writes to would block, so it must be turned away by its kind.
  ASSERT_EQ(::mkfifo((dir / "res" / "fifo").c_str(), 0600), 0);
  EXPECT_TRUE(UrlTextReader::read("file://sub/inside.json", dir / "res", 1).ok);
  // A path with ".." is judged by where it ends, so it is allowed as long as that is inside.
  EXPECT_TRUE(UrlTextReader::read("file://sub/../sub/inside.json", dir / "res", 1).ok) << "inside all along";
  struct Case {
    const char* url;
    const char* says;
  } cases[] = {
      {"file://../outside.json", "must stay inside"},
      {"file://sub/../../outside.json", "must stay inside"},
      {"file://link.json", "must stay inside"},
      {"file://fifo", "not a regular file"},
  };
  for (const auto& c : cases) {
    auto r = UrlTextReader::read(c.url, dir / "res", 1);
    EXPECT_FALSE(r.ok) << c.url;
    EXPECT_NE(r.error.find(c.says), std::string::npos) << c.url << ": " << r.error;
  }
}

TEST(UrlTextReaderTest, ARedirectIsAFailedFetchNotAConfiguration) {
  for (int status : {301, 302, 307}) {
    // The body is valid JSON, so only the status can tell the reader that this is not the
    // configuration.
    LoopbackHttpServer server("{\"boost_duration\":1}", status);
    auto r = UrlTextReader::read(server.url(), {}, 5);
    EXPECT_FALSE(r.ok) << status;
    EXPECT_NE(r.error.find(std::to_string(status)), std::string::npos) << r.error;
  }
}

TEST(UrlTextReaderTest, AnyTimeoutFromTheSettingsIsKeptInRange) {
  LoopbackHttpServer server("{}");
  // The server answers at once, so a read fails only if the odd value reaches the transfer as it
  // is. NaN needs care of its own, since it compares false with any limit and slips through a
  // plain clamp.
  for (double seconds : {1e300, std::numeric_limits<double>::infinity(), std::nan(""), -5.0, 1e-9, 0.0}) {
    auto r = UrlTextReader::read(server.url(), {}, seconds);
    if (seconds == 1e-9) continue;  // a millisecond may or may not be enough; it must only not crash
    EXPECT_TRUE(r.ok) << seconds << ": " << r.error;
  }
}

}  // namespace
