/*
 * Checks that the sound mixer library is loaded once and shared, and that a library without its
 * functions is refused with a telling error.
 */
#include "engine/backend/sdl/MixerLibrary.h"

#include <gtest/gtest.h>

#include <string>

using engine::MixerLibrary;

namespace {

TEST(MixerLibraryTest, TheSharedLibraryHasEveryFunctionAndOpensOnce) {
  std::string error;
  const MixerLibrary* mixer = MixerLibrary::shared(error);
  ASSERT_TRUE(mixer) << error;
  EXPECT_EQ(MixerLibrary::shared(error), mixer);
}

TEST(MixerLibraryTest, ALibraryThatIsNotTheMixerIsRefusedByName) {
  std::string error;
  // libz does load, so the refusal comes from the missing function.
  EXPECT_FALSE(MixerLibrary::open("libz.so.1", error));
  EXPECT_NE(error.find("libz.so.1 has no Mix_OpenAudio"), std::string::npos) << error;
}

}  // namespace
