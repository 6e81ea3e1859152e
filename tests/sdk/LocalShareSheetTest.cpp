/*
 * Checks the share sheet that writes shares into a folder: each share takes the next number for
 * its file names, and its outcome comes back through a callback as two strings, result and target.
 * The tests read the Result right after the call, so the sheet has to answer before it returns.
 */
#include "sdk/LocalShareSheet.h"

#include <gtest/gtest.h>

#include "services/ServicesTestSupport.h"

using sdk::LocalShareSheet;
using services_test::LogCapture;
using services_test::readText;
using services_test::TempDir;
using services_test::writeText;

namespace {

struct Result {
  std::string result, target;
};

TEST(LocalShareSheetTest, TextAndPictureSharesBecomeNumberedFilesInTheFolder) {
  TempDir dir;
  LocalShareSheet sheet({dir / "shared", {}});
  Result r;
  sheet.shareText("Welcome!\nhttps://example.org", [&](const std::string& a, const std::string& b) { r = {a, b}; });
  EXPECT_EQ(r.result, "shared");
  EXPECT_EQ(readText(dir / "shared/share-1.txt"), "Welcome!\nhttps://example.org\n");
  writeText(dir / "cache/shared_img.png", "PNGBYTES");
  sheet.shareImage(dir / "cache/shared_img.png", "store link", [&](const std::string& a, const std::string& b) { r = {a, b}; });
  EXPECT_EQ(r.result, "shared");
  EXPECT_EQ(r.target, (dir / "shared/share-2.png").string());
  EXPECT_EQ(readText(dir / "shared/share-2.png"), "PNGBYTES");
  EXPECT_EQ(readText(dir / "shared/share-2.txt"), "store link\n");
  // Two shares leave three files: share-1.txt, then share-2.png with its text beside it under the
  // same number.
  EXPECT_EQ(sheet.written().size(), 3u);
}

TEST(LocalShareSheetTest, AFolderThatCannotBeWrittenFailsTheShareAndWritesNothing) {
  TempDir dir;
  // A plain file occupies the folder's path, so the folder cannot be created there.
  writeText(dir / "shared", "a file where the folder should be");
  LogCapture log;
  LocalShareSheet sheet({dir / "shared", {}});
  Result r;
  sheet.shareText("hello", [&](const std::string& a, const std::string& b) { r = {a, b}; });
  EXPECT_EQ(r.result, "failed");
  EXPECT_FALSE(r.target.empty());
  EXPECT_TRUE(sheet.written().empty());
  EXPECT_EQ(readText(dir / "shared"), "a file where the folder should be");
  EXPECT_EQ(log.warnings().size(), 1u);
  // A missing picture fails too.
  LocalShareSheet other({dir / "ok", {}});
  other.shareImage(dir / "missing.png", "t", [&](const std::string& a, const std::string& b) { r = {a, b}; });
  EXPECT_EQ(r.result, "failed");
  // The text of a picture share must not be left behind when the picture itself cannot be copied.
  EXPECT_FALSE(std::filesystem::exists(dir / "ok/share-1.txt"));
}

}  // namespace
