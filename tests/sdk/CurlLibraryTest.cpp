/*
 * Checks that libcurl, opened while the program runs, is shared by later callers, and that a
 * library that is missing or lacks curl's functions gives an error text instead.
 */
#include "sdk/CurlLibrary.h"

#include <gtest/gtest.h>

#include <string>

using sdk::CurlLibrary;

namespace {

TEST(CurlLibraryTest, TheSharedLibraryAnswers) {
  std::string error;
  const CurlLibrary* curl = CurlLibrary::shared(error);
  ASSERT_TRUE(curl) << error;
  // The text comes from libcurl itself, so the function pointer was really resolved.
  EXPECT_STREQ(curl->easyStrerror(CURLE_OPERATION_TIMEDOUT), "Timeout was reached");
  EXPECT_EQ(CurlLibrary::shared(error), curl) << "opened once for the process";
}

TEST(CurlLibraryTest, WhatCannotBeUsedIsAClearError) {
  const struct {
    const char* soname;
    const char* named;  // what the error must name
  } cases[] = {
      {"libvelorine-no-such-curl.so.4", "libvelorine-no-such-curl.so.4"},
      {"libz.so.1", "curl_global_init"},  // a real library, but not curl
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.soname);
    std::string error;
    EXPECT_FALSE(CurlLibrary::open(c.soname, error));
    // A missing library is named by its file, a wrong one by the function it lacks.
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
    EXPECT_NE(error.find("http://"), std::string::npos) << error;
  }
}

}  // namespace
