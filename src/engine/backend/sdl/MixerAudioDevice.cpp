#include "engine/backend/sdl/MixerAudioDevice.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/backend/sdl/MixerLibrary.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int kChannels = 32;
constexpr int kMostChannels = 128;

// A chunk exists only once the library is open, and the library stays open.
void releaseChunk(void* chunk) {
  std::string unused;
  if (const MixerLibrary* mix = MixerLibrary::shared(unused)) mix->freeChunk(static_cast<Mix_Chunk*>(chunk));
}
int mixerVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

// A machine with no sound card and no sound server (a container, a CI box): probing the drivers
// there only fills the terminal with the sound library's complaints.
bool noSoundAnywhere() {
#ifdef __EMSCRIPTEN__
  // A page always has the browser's sound (which starts at the first tap, as browsers require).
  return false;
#endif
  namespace fs = std::filesystem;
  std::error_code ec;
  if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER")) return false;
  if (fs::exists("/dev/snd", ec)) return false;
  if (const char* run = std::getenv("XDG_RUNTIME_DIR")) {
    if (fs::exists(fs::path(run) / "pulse/native", ec) || fs::exists(fs::path(run) / "pipewire-0", ec)) return false;
  }
  return true;
}
}  // namespace

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::open() {
  if (noSoundAnywhere()) {
    log::warning("no sound: this machine has no sound card or sound server; playing silently");
    return nullptr;
  }
  std::string why;
  const MixerLibrary* mix = MixerLibrary::shared(why);
  if (!mix) {
    log::warning("no sound: " + why);
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::warning(std::string("no sound: ") + SDL_GetError());
    return nullptr;
  }
  if (mix->openAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log::warning(std::string("no sound: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return std::unique_ptr<MixerAudioDevice>(new MixerAudioDevice(*mix));
}

MixerAudioDevice::MixerAudioDevice(const MixerLibrary& mix)
    : mix_(mix), channelVoice_(static_cast<std::size_t>(mix.allocateChannels(kChannels)), 0) {}

MixerAudioDevice::~MixerAudioDevice() {
  mix_.haltChannel(-1);
  mix_.closeAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioDevice::chunkFor(const AudioClip& clip) {
  if (clip.deviceData()) return static_cast<Mix_Chunk*>(clip.deviceData());
  // Read now when not read yet; a damaged file throws the archive's error from here.
  const std::vector<std::uint8_t>& file = clip.data();
  if (file.empty()) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  Mix_Chunk* chunk = rw ? mix_.loadWavRw(rw, 1) : nullptr;
  if (!chunk) {
    log::warning("cannot play sound " + clip.name() + ": " + Mix_GetError());
    return nullptr;
  }
  clip.setDeviceData(chunk, &releaseChunk);
  // The chunk holds the sound in the device's own format: the file is not kept beside it.
  clip.dropData();
  return chunk;
}

int MixerAudioDevice::play(const AudioClip& clip, float volume, bool loop) {
  Mix_Chunk* chunk = chunkFor(clip);
  if (!chunk) return 0;
  int channel = mix_.playChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 && static_cast<int>(channelVoice_.size()) < kMostChannels) {
    // Every channel busy: a busy battle is louder than planned, make room rather than drop the sound.
    channelVoice_.resize(static_cast<std::size_t>(mix_.allocateChannels(static_cast<int>(channelVoice_.size()) * 2)), 0);
    channel = mix_.playChannel(-1, chunk, loop ? -1 : 0);
  }
  if (channel < 0) {
    log::debug("no free sound channel for " + clip.name());
    return 0;
  }
  mix_.volume(channel, mixerVolume(volume));
  if (paused_) mix_.pause(channel);
  int voice = nextVoice_++;
  channelVoice_[static_cast<std::size_t>(channel)] = voice;
  return voice;
}

int MixerAudioDevice::channelOf(int voice) const {
  if (voice <= 0) return -1;
  auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
  return it == channelVoice_.end() ? -1 : static_cast<int>(it - channelVoice_.begin());
}

void MixerAudioDevice::stop(int voice) {
  int channel = channelOf(voice);
  if (channel < 0) return;
  mix_.haltChannel(channel);
  channelVoice_[static_cast<std::size_t>(channel)] = 0;
}

bool MixerAudioDevice::isPlaying(int voice) const {
  int channel = channelOf(voice);
  return channel >= 0 && mix_.playing(channel) != 0;
}

void MixerAudioDevice::setVolume(int voice, float volume) {
  int channel = channelOf(voice);
  if (channel >= 0) mix_.volume(channel, mixerVolume(volume));
}

void MixerAudioDevice::setPaused(bool paused) {
  paused_ = paused;
  if (paused) mix_.pause(-1);
  else mix_.resume(-1);
}

}  // namespace engine
