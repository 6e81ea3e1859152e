#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioChannel.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

// Plays clips from its object. One voice at a time through play() (a new play cuts the last);
// playOneShot() layers sounds on top without touching it. The voice stops when the object is
// deactivated or destroyed. Every play is recorded by name, with or without a sound device.
class AudioSource : public Cloneable<AudioSource> {
 public:
  AudioSource() = default;
  // A clone takes the settings, not the voice.
  AudioSource(const AudioSource& other)
      : Cloneable<AudioSource>(other), clip_(other.clip_), volume_(other.volume_), loop_(other.loop_), channel_(other.channel_) {}

  const AudioClipPtr& clip() const { return clip_; }
  // Takes effect at the next play().
  void setClip(AudioClipPtr clip) { clip_ = std::move(clip); }
  float volume() const { return volume_; }
  // 0..1; applies to the playing voice at once.
  void setVolume(float volume);
  bool loop() const { return loop_; }
  void setLoop(bool loop) { loop_ = loop; }
  // The volume it follows besides its own: the music's or the effects' (the default).
  AudioChannel channel() const { return channel_; }
  void setChannel(AudioChannel channel) { channel_ = channel; }

  // Plays the clip from its start; nothing happens without a clip.
  void play();
  void stop();
  bool isPlaying() const;
  // Plays clip once at volume times volumeScale, beside whatever this source is playing.
  void playOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);

  void onDisable() override { stop(); }
  void describe(nlohmann::json& out) const override;
  std::string typeName() const override { return "AudioSource"; }

 private:
  AudioSystem& system() const;

  AudioClipPtr clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  AudioChannel channel_ = AudioChannel::Effects;
  int voice_ = 0;
};

}  // namespace engine
