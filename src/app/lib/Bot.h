#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/ReferencePlayer.h"
#include "engine/core/Handle.h"

namespace engine {
class Engine;
class Object;
}

namespace app {

// A built-in player for balance runs. It plays the headless game frame by frame and acts only as a
// player can: taps on the canvas and presses on the buttons a player sees (through the same click
// path as a script, so a hidden or locked button is refused). It plays like the progression
// model's reference player, whose every choice it takes from game::ReferencePlayer (as the model
// does): three taps a second, fever as soon as its button shows, after every kill the costumes it
// may take, the team of the strongest companions (JOIN and QUIT on the team screen), then the best
// upgrade or companion level it can afford, the boss whenever its expected damage over ten seconds
// beats the boss's hit points, the continue with tiger oil when it holds enough. It answers the
// prologue, the tips, the confirmations and alerts, the rating prompt ("later") and the result
// views; it never watches an ad.
class Bot {
 public:
  struct Options {
    int untilStage = 10;
    double maxMinutes = 24 * 60;  // of play; a stage out of reach stops here
  };
  // The length of one frame: the headless clock's fixed 1/60 s. The game's waits end on the first
  // frame at or past their time, so its pace depends on the frame's length: played at 1/30 s a
  // frame the bot reached stages 10, 50 and 100 3 to 6 % later (medians of 8 seeds), at 1/20 s 9 to
  // 15 % later. The bot plays at the window's pace, not at a coarser one.
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  struct Hooks {
    std::function<void()> frame;                             // one frame of kFrameSeconds
    // Presses the button as a tap at its middle would: "" or why it cannot be pressed ("covered
    // by ..." when something else lies there).
    std::function<std::string(engine::Object&)> click;
  };
  // The moment a stage was first reached.
  struct Record {
    int stage = 0;
    double seconds = 0;  // of play, count-ins and panels included
    int purchases = 0;   // upgrades bought so far
    int teamLevels = 0;  // companion levels bought so far
    int costumes = 0;    // costumes taken so far
    int bossTries = 0;   // challenges started so far
  };

  Bot(engine::Engine& engine, Hooks hooks, Options options);

  // Plays until the stage is reached, the time limit passes or the game quits.
  void play();
  const std::vector<Record>& records() const { return records_; }
  bool reachedGoal() const;
  double playSeconds() const;

  // The table as CSV and JSON.
  static std::string csv(const std::vector<Record>& records);
  // The JSON also names the wall when the goal was not reached.
  std::string json(std::uint64_t seed) const;

  // Where a run that fell short stands: its stage, the boss tries there and the play spent there.
  struct Wall {
    int stage = 0;
    int tries = 0;
    double seconds = 0;
  };
  Wall wall() const;

 private:
  engine::Object* find(const std::string& name);  // the one active object of that name or path
  bool tryClick(const std::string& name);
  // Turns the mouse wheel over the list that holds o, toward it; false if no list holds it.
  bool scrollToward(engine::Object& o);
  bool answerDialogs();
  void afterKill();
  game::Purchase bestPurchase() const;
  void tap(float x, float y);
  void step();
  bool due(double at) const;  // the moment has come (to within half a frame)
  void visitStep();

  engine::Engine& engine_;
  Hooks hooks_;
  Options options_;
  long frame_ = 0;
  double nextTap_ = 0, nextLook_ = 0;  // seconds of play
  int lastKills_ = 0;
  int purchases_ = 0, teamLevels_ = 0, bossTries_ = 0, costumes_ = 0;
  int stageTries_ = 0;  // challenges of the boss of the stage it stands at
  bool pendingDecision_ = false;  // a screen visit ended: decide again without waiting for a kill
  bool visitChanged_ = false;     // this visit bought or seated something
  game::ReferencePlayer player_;
  // A visit to a screen, one press at a time: a button's name, "@upgrades" or "@team" (buy the
  // best purchase while it is one this screen sells) or "@answer" (whatever window came up).
  std::deque<std::string> visit_;
  double visitAt_ = 0;
  bool scrolled_ = false;  // the last press was refused and the wheel turned its list toward it
  int scrollTries_ = 0;    // of the visit's press under way
  std::vector<Record> records_;
  struct Known {
    engine::Handle<engine::Object> object;       // the one bearer of the name
    std::uint64_t missedAt = ~std::uint64_t{0};  // objects made when nothing bore it
  };
  std::unordered_map<std::string, Known> known_;
};

}  // namespace app
