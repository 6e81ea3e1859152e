/*
 * Plays clips through AudioSource components in a running engine and checks what can be observed:
 * whether a source is playing, what Automation recorded, and the volumes handed to the device.
 * Time passes only when a test steps the engine by sixtieths of a second, so clip lengths become
 * frame counts. All tests but the last use the device the engine comes with. The last installs its
 * own, which must happen before the first play so that voices are numbered from 1.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/modules/EngineModules.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/automation/Automation.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {
constexpr double kFrame = 1.0 / 60.0;

// The clip has no sound data, so its name and its length are all that the tests can go by.
AudioClipPtr makeClip(const std::string& name, float seconds) {
  return std::make_shared<const AudioClip>(name, std::vector<std::uint8_t>{}, seconds);
}

// Members are initialised in the order they are declared, each from the ones above it: engine,
// scene, object, source. Reordering them would use references not yet bound.
struct AudioFixture : ::testing::Test {
  EngineWithModules eng;
  Automation& automation = eng.service<Automation>();
  Scene& scene = eng.scenes().activateEmptyScene();
  Object& speaker = scene.createObject("speaker");
  AudioSource& source = speaker.addComponent<AudioSource>();
  AudioClipPtr shot = makeClip("ruvi_bgm01_001", 0.25f);  // 15 frames
  // 30 frames, twice as long as shot, so the two can be told apart by when they end.
  AudioClipPtr boom = makeClip("mob_boom", 0.5f);

  void frames(int n) {
    for (int i = 0; i < n; ++i) eng.step(kFrame);
  }
};
}  // namespace

TEST_F(AudioFixture, EveryPlayIsRecordedInOrderWithoutASoundDevice) {
  source.setClip(shot);
  source.play();
  source.playOneShot(boom);
  source.play();
  // No frame has been stepped, so a sound is recorded at the call itself, one-shots included.
  EXPECT_EQ(automation.soundLog(), (std::vector<std::string>{"ruvi_bgm01_001", "mob_boom", "ruvi_bgm01_001"}));
}

TEST_F(AudioFixture, WithoutAClipNothingPlaysAndNothingIsRecorded) {
  source.play();
  source.playOneShot(nullptr);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(automation.soundLog().empty());
}

TEST_F(AudioFixture, PlaysForTheClipsLengthInRealTimeEvenWhenTheGameIsPaused) {
  eng.time().setTimeScale(0.0f);
  source.setClip(shot);
  source.play();
  // 14 frames is just short of the clip's 15 and 16 just past it. Neither check falls on the exact
  // end, where rounding could decide.
  frames(14);
  EXPECT_TRUE(source.isPlaying());
  frames(2);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioFixture, ANewPlayCutsTheLastAndStartsOver) {
  source.setClip(shot);
  source.play();
  frames(10);
  source.play();
  // 20 frames after the first play but 10 after the second. Had the first one's length still
  // counted, the source would have fallen silent at 15.
  frames(10);
  EXPECT_TRUE(source.isPlaying()) << "the second play counts its own length";
  source.setClip(boom);
  source.play();
  frames(20);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(eng.service<AudioSystem>().device().isPlaying(1), false) << "the first voice is gone";
}

TEST_F(AudioFixture, LoopKeepsPlayingUntilStopped) {
  source.setClip(shot);
  source.setLoop(true);
  source.play();
  // Two seconds, eight times the clip's length.
  frames(120);
  EXPECT_TRUE(source.isPlaying());
  source.stop();
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioFixture, OneShotsLeaveTheMainVoiceAlone) {
  source.setClip(boom);
  source.setLoop(true);
  source.play();
  source.playOneShot(shot);
  // The one-shot ends after 15 of these 30 frames, and its end must not mark the source as
  // stopped.
  frames(30);
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioFixture, DeactivatingTheObjectStopsItsSound) {
  source.setClip(boom);
  source.setLoop(true);
  source.play();
  speaker.setActive(false);
  // Checked without stepping a frame, so the sound has to stop within setActive itself.
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioFixture, GlobalPauseHoldsEverySoundAndResumeContinues) {
  auto& audio = eng.service<AudioSystem>();
  source.setClip(shot);
  source.play();
  // 10 of the clip's 15 frames are used up before the pause, which leaves 5.
  frames(10);
  audio.setPaused(true);
  frames(60);
  EXPECT_TRUE(source.isPlaying()) << "a paused sound keeps its place";
  AudioSource& other = scene.createObject("other").addComponent<AudioSource>();
  other.setClip(boom);
  other.play();
  frames(60);
  EXPECT_TRUE(other.isPlaying()) << "sounds started while paused wait too";
  EXPECT_NE(automation.soundLog().back(), "mob_boom") << "and, silent, are left out of the record";
  audio.setPaused(false);
  // The first sound reaches 10 + 6 = 16 frames and ends. The other has played 6 of its 30, as its
  // wait during the pause did not count.
  frames(6);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(other.isPlaying());
}

TEST_F(AudioFixture, CloneCopiesSettingsNotTheVoice) {
  source.setClip(boom);
  source.setVolume(0.52f);
  source.setLoop(true);
  source.play();
  Object& copy = eng.instantiate(speaker);
  auto* cloned = copy.getComponent<AudioSource>();
  ASSERT_TRUE(cloned);
  EXPECT_EQ(cloned->clip(), boom);
  EXPECT_FLOAT_EQ(cloned->volume(), 0.52f);
  EXPECT_TRUE(cloned->loop());
  // The original is looping at this moment, so a copied voice would show as playing here.
  EXPECT_FALSE(cloned->isPlaying());
}

namespace {
// A device that remembers the volume each voice was last given.
class VolumeDevice : public AudioDevice {
 public:
  // Voices are numbered 1, 2, 3 in the order they start, which is how the test below addresses
  // them. None ends by itself: an entry stays until stop() removes it.
  int play(const AudioClip&, float volume, bool) override {
    volumes[next] = volume;
    return next++;
  }
  void stop(int voice) override { volumes.erase(voice); }
  bool isPlaying(int voice) const override { return volumes.count(voice) != 0; }
  void setVolume(int voice, float volume) override {
    // Without the check, operator[] would add an entry for a stopped voice, and isPlaying() would
    // then report it as playing.
    if (volumes.count(voice)) volumes[voice] = volume;
  }
  void setPaused(bool) override {}
  std::map<int, float> volumes;
  int next = 1;
};
}  // namespace

TEST_F(AudioFixture, EachSoundFollowsItsChannelsVolumeAlsoWhilePlaying) {
  auto& audio = eng.service<AudioSystem>();
  auto device = std::make_unique<VolumeDevice>();
  // Taken before the move, since the pointer is empty afterwards. The reference is valid for as
  // long as the audio system keeps the device.
  VolumeDevice& dev = *device;
  audio.setDevice(std::move(device));
  AudioSource& music = scene.createObject("music").addComponent<AudioSource>();
  music.setChannel(AudioChannel::Music);
  music.setClip(boom);
  music.setLoop(true);
  music.setVolume(0.52f);
  music.play();
  source.setVolume(0.8f);
  source.setClip(shot);
  // The source was never given a channel, so this also shows that Effects is the default: 0.8 *
  // 0.5 = 0.4.
  audio.setChannelVolume(AudioChannel::Effects, 0.5f);
  source.play();
  EXPECT_FLOAT_EQ(dev.volumes.at(1), 0.52f) << "music at full";
  EXPECT_FLOAT_EQ(dev.volumes.at(2), 0.4f) << "a shot at its 0.8 of half the effects";
  // Reaches voice 1 without a new play or a frame: 0.52 * 0.25 = 0.13.
  audio.setChannelVolume(AudioChannel::Music, 0.25f);
  EXPECT_FLOAT_EQ(dev.volumes.at(1), 0.13f) << "the playing music follows at once";
  EXPECT_FLOAT_EQ(dev.volumes.at(2), 0.4f) << "the effects keep theirs";
  music.setVolume(1.0f);
  EXPECT_FLOAT_EQ(dev.volumes.at(1), 0.25f) << "its own volume still counts";
  audio.setChannelVolume(AudioChannel::Music, 7.0f);
  EXPECT_FLOAT_EQ(audio.channelVolume(AudioChannel::Music), 1.0f) << "clamped";
  // Three factors multiply: 0.8 of the source, 0.5 of the channel and 0.5 of this call give 0.2.
  source.playOneShot(boom, 0.5f);
  EXPECT_FLOAT_EQ(dev.volumes.at(3), 0.2f) << "one-shots go through the source's channel too";
  // Three entries for three plays. Later changes to a sounding voice, such as 0.13 and 0.25, reach
  // the device but add nothing to the record.
  EXPECT_EQ(automation.soundVolumes(), (std::vector<float>{0.52f, 0.4f, 0.2f})) << "the record has what was applied";
}
