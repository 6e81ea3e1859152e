#pragma once
#include <SDL2/SDL_mixer.h>

#include <memory>
#include <string>

#include "engine/core/SharedLibrary.h"

namespace engine {

// SDL_mixer, opened when a sound device is about to be opened: a run without sound (no sound
// card or server, or sound switched off) maps none of it nor the synthesiser, tracker and codec
// libraries it brings along. Holds the functions the mixer device calls.
class MixerLibrary {
 public:
  // SDL_mixer's library ("libSDL2_mixer-2.0.so.0"), opened once for the process and kept open;
  // nullptr with the reason in error when it cannot be (the same reason on every later call).
  static const MixerLibrary* shared(std::string& error);
  // Opens the library file soname and looks up the functions; nullptr with the reason in error
  // when the file is missing or lacks one of them.
  static std::unique_ptr<MixerLibrary> open(const std::string& soname, std::string& error);

  int (*openAudio)(int frequency, Uint16 format, int channels, int chunkSize) = nullptr;
  void (*closeAudio)() = nullptr;
  int (*allocateChannels)(int count) = nullptr;
  Mix_Chunk* (*loadWavRw)(SDL_RWops* source, int freeSource) = nullptr;
  void (*freeChunk)(Mix_Chunk* chunk) = nullptr;
  int (*playChannel)(int channel, Mix_Chunk* chunk, int loops) = nullptr;
  int (*haltChannel)(int channel) = nullptr;
  int (*volume)(int channel, int volume) = nullptr;
  void (*pause)(int channel) = nullptr;
  void (*resume)(int channel) = nullptr;
  int (*playing)(int channel) = nullptr;

 private:
  explicit MixerLibrary(std::unique_ptr<SharedLibrary> library) : library_(std::move(library)) {}
  std::unique_ptr<SharedLibrary> library_;
};

}  // namespace engine
