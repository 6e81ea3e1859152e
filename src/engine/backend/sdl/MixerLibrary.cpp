/*
 * Fills a table of SDL_mixer function pointers, either by looking them up in a library opened at
 * run time or, on a web page, from the functions linked in. The shared table is made on first use
 * and is never destroyed, so pointers to it stay valid for the rest of the process.
 */
#include "engine/backend/sdl/MixerLibrary.h"

#include <mutex>

namespace engine {

std::unique_ptr<MixerLibrary> MixerLibrary::open(const std::string& soname, std::string& error) {
  std::unique_ptr<SharedLibrary> library = SharedLibrary::open(soname, error);
  if (!library) return nullptr;
  // The mixer owns the library before the lookups start, so the early return below releases both
  // together.
  std::unique_ptr<MixerLibrary> mixer(new MixerLibrary(std::move(library)));
  const SharedLibrary& lib = *mixer->library_;
  std::string missing;
  lib.find("Mix_OpenAudio", mixer->openAudio, missing);
  lib.find("Mix_CloseAudio", mixer->closeAudio, missing);
  lib.find("Mix_AllocateChannels", mixer->allocateChannels, missing);
  lib.find("Mix_LoadWAV_RW", mixer->loadWavRw, missing);
  lib.find("Mix_FreeChunk", mixer->freeChunk, missing);
  lib.find("Mix_PlayChannel", mixer->playChannel, missing);
  lib.find("Mix_HaltChannel", mixer->haltChannel, missing);
  lib.find("Mix_Volume", mixer->volume, missing);
  lib.find("Mix_Pause", mixer->pause, missing);
  lib.find("Mix_Resume", mixer->resume, missing);
  lib.find("Mix_Playing", mixer->playing, missing);
  // One test after the last lookup covers the whole table: a mixer handed out has no null
  // function, and callers need not check each pointer.
  if (!missing.empty()) {
    error = soname + " has no " + missing + ": not a usable SDL_mixer";
    return nullptr;
  }
  return mixer;
}

#ifdef __EMSCRIPTEN__
// The page links SDL_mixer (WAV only) into the game: its functions are there, nothing is opened.
const MixerLibrary* MixerLibrary::shared(std::string&) {
  static const MixerLibrary* const library = [] {
    // There is no library to hold, hence the null; the pointers below refer to the program's own
    // code.
    auto* mixer = new MixerLibrary(nullptr);
    mixer->openAudio = &Mix_OpenAudio;
    mixer->closeAudio = &Mix_CloseAudio;
    mixer->allocateChannels = &Mix_AllocateChannels;
    mixer->loadWavRw = &Mix_LoadWAV_RW;
    mixer->freeChunk = &Mix_FreeChunk;
    mixer->playChannel = &Mix_PlayChannel;
    mixer->haltChannel = &Mix_HaltChannel;
    mixer->volume = &Mix_Volume;
    mixer->pause = &Mix_Pause;
    mixer->resume = &Mix_Resume;
    mixer->playing = &Mix_Playing;
    return mixer;
  }();
  return library;
}
#else
const MixerLibrary* MixerLibrary::shared(std::string& error) {
  // Kept open until the process ends: clips hold the mixer's chunks and free them through it.
  static std::once_flag once;
  static const MixerLibrary* library = nullptr;
  static std::string failure;
  // A failed attempt uses up the once flag too: the library is not tried again, and later callers
  // get the stored failure text. release() gives up ownership, so no destructor unloads the
  // library at exit.
  std::call_once(once, [] { library = open("libSDL2_mixer-2.0.so.0", failure).release(); });
  if (!library) error = failure;
  return library;
}

#endif

}  // namespace engine
