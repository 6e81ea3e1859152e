#include "foundation/AssetBundleCenter.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"

namespace game {

void AssetBundleCenter::Initialize() {
  Singleton::Initialize();
  engine::Engine& engine = engine::Engine::current();
  load_ = request = engine.service<engine::AssetStore>().loadAsync(
      engine.app().streamingAssetsPath() / ARCHIVE_NAME,
      [](const std::shared_ptr<engine::AssetArchive>& archive) { AssetBundleCenter::Instance().assetBundle = archive; });
}

bool AssetBundleCenter::IsDone() const {
  // The load's progress first: in a page the archive is there (opened on its first part) long
  // before the rest of it has arrived, and the load counts that download.
  if (request) return request->progress() >= 0.9f;
  return assetBundle != nullptr;
}

std::shared_ptr<engine::AssetArchive> AssetBundleCenter::archive() {
  if (!assetBundle && load_) {
    // The intro moves on at 90%; the battle may ask for its art before the last entries are read.
    assetBundle = load_->wait();
    if (assetBundle && engine::Engine::hasCurrent()) {
      auto& store = engine::Engine::current().service<engine::AssetStore>();
      // An archive the store already holds is kept, not replaced.
      if (!store.archive()) store.setArchive(assetBundle);
    }
  }
  return assetBundle;
}

template <>
std::shared_ptr<const engine::Sprite> AssetBundleCenter::LoadAsset<engine::Sprite>(const std::string& name) {
  // May block the calling thread until the load ends.
  auto a = archive();
  return a ? a->sprite(name) : nullptr;
}

template <>
std::shared_ptr<const engine::AudioClip> AssetBundleCenter::LoadAsset<engine::AudioClip>(const std::string& name) {
  auto a = archive();
  return a ? a->clip(name) : nullptr;
}

}  // namespace game
