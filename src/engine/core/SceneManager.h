#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class Scene;

// A scene load in progress. progress runs from 0 to 0.9 while the scene is built, and stays at
// 0.9 while activation is held back; activating brings it to 1 and isDone.
class SceneLoad {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  int buildIndex_ = -1;
  // Ends of frames seen while not built yet.
  int framesLoading_ = 0;
  float progress_ = 0.0f;
  bool done_ = false;
  std::unique_ptr<Scene> scene_;
};

// The build list of scenes (each a function that lays out its objects) and the active scene.
// Loading replaces the active scene: its objects are destroyed except those kept across scenes.
class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();

  // Adds a scene to the build list; returns its build index.
  int addScene(std::string name, std::function<void(Scene&)> build);
  int buildIndexOf(const std::string& name) const;
  int sceneCount() const { return static_cast<int>(definitions_.size()); }

  // Replaces the active scene at the end of this frame.
  void loadScene(int buildIndex);
  void loadScene(const std::string& name) { loadScene(buildIndexOf(name)); }
  // Builds the scene over the next frames; see SceneLoad.
  std::shared_ptr<SceneLoad> loadSceneAsync(int buildIndex);
  std::shared_ptr<SceneLoad> loadSceneAsync(const std::string& name) { return loadSceneAsync(buildIndexOf(name)); }

  Scene* activeScene() const { return active_.get(); }
  // An empty live scene, for tests and tools that build objects by hand.
  Scene& activateEmptyScene(std::string name = "Untitled");

  // Called by the engine at the end of every frame.
  void process();
  // Drops every scene without lifecycle calls (engine shutdown).
  void clear();

  // Work that can wait until the first frame is on screen (the check of the scene files that
  // frame does not show): it runs once, in order, right after that frame's present, before the
  // next frame builds anything. What it throws stops the game as if thrown by that frame.
  void afterFirstFrame(std::function<void()> work) { afterFirstFrame_.push_back(std::move(work)); }
  // Work the first frame does not show (a save written to disk), asked for while that frame is
  // being made: it runs right after the frame's present, with the rest of afterFirstFrame. Asked
  // at any other moment (before the frames start, in a test, any later frame) it runs at once.
  void soonAfterFirstFrame(std::function<void()> work);
  // Called by the backend after each present; runs the waiting work once.
  void firstFrameShown();

 private:
  struct Definition {
    std::string name;
    std::function<void(Scene&)> build;
  };
  std::unique_ptr<Scene> build(int buildIndex);
  void activate(std::unique_ptr<Scene> scene);

  Engine& engine_;
  std::vector<Definition> definitions_;
  std::unique_ptr<Scene> active_;
  std::vector<std::shared_ptr<SceneLoad>> loads_;
  int pendingSync_ = -1;
  std::vector<std::function<void()>> afterFirstFrame_;
  bool firstFrameShown_ = false;
};

}  // namespace engine
