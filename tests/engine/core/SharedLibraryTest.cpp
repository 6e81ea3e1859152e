/*
 * Opens the C library by name and looks up functions in it, then tries a library that does not
 * exist. Failures come back through strings the caller passes in, not as exceptions.
 */
#include "engine/core/SharedLibrary.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using engine::SharedLibrary;

namespace {

TEST(SharedLibraryTest, FindsFunctionsAndNamesTheFirstMissingOne) {
  std::string error;
  auto libc = SharedLibrary::open("libc.so.6", error);
  ASSERT_TRUE(libc) << error;
  EXPECT_EQ(libc->soname(), "libc.so.6");
  std::size_t (*length)(const char*) = nullptr;
  int (*nothing)() = nullptr;
  int (*nothingEither)() = nullptr;
  std::string missing;
  libc->find("strlen", length, missing);
  EXPECT_TRUE(missing.empty());
  ASSERT_TRUE(length);
  EXPECT_EQ(length("four"), 4u);
  libc->find("velorine_no_such_function", nothing, missing);
  // The second failed lookup must leave the name already stored, so the caller learns the first
  // one missing.
  libc->find("velorine_nor_this_one", nothingEither, missing);
  EXPECT_FALSE(nothing);
  EXPECT_FALSE(nothingEither);
  EXPECT_EQ(missing, "velorine_no_such_function");
}

TEST(SharedLibraryTest, AMissingLibraryIsAnErrorNamingIt) {
  std::string error;
  EXPECT_FALSE(SharedLibrary::open("libvelorine-no-such-library.so.1", error));
  EXPECT_NE(error.find("libvelorine-no-such-library.so.1"), std::string::npos) << error;
}

}  // namespace
