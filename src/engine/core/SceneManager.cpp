#include "engine/core/SceneManager.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// What will run once the scene goes live, as it stands now: enabled components on active objects.
void warmUp(const Object& object) {
  if (!object.activeSelf()) return;
  for (const auto& c : object.components())
    if (c->enabled()) c->warmUp();
  for (const auto& child : object.children()) warmUp(*child);
}

}  // namespace

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}
SceneManager::~SceneManager() = default;

void SceneManager::clear() {
  loads_.clear();
  active_.reset();
}

int SceneManager::addScene(std::string name, std::function<void(Scene&)> build) {
  definitions_.push_back({std::move(name), std::move(build)});
  return static_cast<int>(definitions_.size()) - 1;
}

int SceneManager::buildIndexOf(const std::string& name) const {
  for (std::size_t i = 0; i < definitions_.size(); ++i)
    if (definitions_[i].name == name) return static_cast<int>(i);
  throw std::out_of_range("no scene named \"" + name + "\" in the build list");
}

void SceneManager::loadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount())
    throw std::out_of_range("no scene with build index " + std::to_string(buildIndex));
  pendingSync_ = buildIndex;
}

std::shared_ptr<SceneLoad> SceneManager::loadSceneAsync(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount())
    throw std::out_of_range("no scene with build index " + std::to_string(buildIndex));
  auto load = std::make_shared<SceneLoad>();
  load->buildIndex_ = buildIndex;
  // The scene that loads another in the background is the loading screen until it hands over.
  if (active_) active_->setLoadingScreen(true);
  loads_.push_back(load);
  return load;
}

std::unique_ptr<Scene> SceneManager::build(int buildIndex) {
  const auto& def = definitions_[buildIndex];
  auto scene = std::make_unique<Scene>(engine_, def.name, buildIndex, false);
  def.build(*scene);
  return scene;
}

Scene& SceneManager::activateEmptyScene(std::string name) {
  activate(std::make_unique<Scene>(engine_, std::move(name), -1, false));
  return *active_;
}

void SceneManager::activate(std::unique_ptr<Scene> scene) {
  if (active_) {
    engine_.unloadScene(*active_);
    active_.reset();
  }
  active_ = std::move(scene);
  active_->live_ = true;
  for (std::size_t i = 0; i < active_->roots_.size(); ++i) active_->roots_[i]->refreshActivation();
}

void SceneManager::soonAfterFirstFrame(std::function<void()> work) {
  if (!firstFrameShown_ && engine_.time().frameCount() == 1) afterFirstFrame(std::move(work));
  else work();
}

void SceneManager::firstFrameShown() {
  firstFrameShown_ = true;
  // Taken out first, so that work which throws is not run again by a later frame.
  auto work = std::exchange(afterFirstFrame_, {});
  for (auto& w : work) w();
}

void SceneManager::process() {
  if (pendingSync_ >= 0) {
    int index = std::exchange(pendingSync_, -1);
    activate(build(index));
  }
  for (auto& load : loads_) {
    if (load->done_) continue;
    if (!load->scene_) {
      // The build runs at the end of the frame after the request, so that the frame which asked
      // (the loading screen's first) is shown before it; progress stands at 0.9 once it is built.
      if (load->framesLoading_++ == 0) continue;
      load->scene_ = build(load->buildIndex_);
      load->progress_ = 0.9f;
      // While the loading screen still shows, what the scene draws first is decoded behind it.
      for (const auto& root : load->scene_->roots()) warmUp(*root);
      continue;
    }
    if (load->allowSceneActivation) {
      activate(std::move(load->scene_));
      load->progress_ = 1.0f;
      load->done_ = true;
    }
  }
  loads_.erase(std::remove_if(loads_.begin(), loads_.end(), [](const auto& l) { return l->done_; }),
               loads_.end());
}

}  // namespace engine
