#pragma once
#include <memory>
#include <string>

#include "engine/assets/AssetArchive.h"
#include "engine/assets/AssetLoadRequest.h"
#include "foundation/Singleton.h"

namespace game {

// The game's art and sounds: the archive "newbundle" from the streaming-assets folder, loaded in
// the background from the first use on. A missing or damaged archive makes the frame in which the
// load ends throw engine::AssetArchiveError (the app shows its message and stops).
class AssetBundleCenter : public Singleton<AssetBundleCenter> {
 public:
  static constexpr const char* ARCHIVE_NAME = "newbundle";

  // Starts loading the archive of the running engine's streaming-assets folder.
  void Initialize() override;

  // True once the load has read at least 90% of the archive (the intro polls it every frame).
  bool IsDone() const;

  // The sprite (engine::Sprite) or sound (engine::AudioClip) of that name; null when the archive
  // has none, or when it could not be loaded. Asked before the load has ended, it waits for it.
  template <class T>
  std::shared_ptr<const T> LoadAsset(const std::string& name);

  // The opened archive; set when loading completes.
  std::shared_ptr<engine::AssetArchive> assetBundle;
  // The pending load of the archive; its progress runs from 0 to 1.
  std::shared_ptr<engine::AssetLoadRequest> request;

  // The archive, waiting for the load when it is still running; null when it could not be loaded.
  std::shared_ptr<engine::AssetArchive> archive();

 private:
  friend class Singleton<AssetBundleCenter>;
  AssetBundleCenter() = default;

  // The load started by Initialize. The intro clears `request` once it reads 90%, while the last
  // tenth is still being read; lookups made before the archive arrives wait on this one instead.
  std::shared_ptr<engine::AssetLoadRequest> load_;
};

template <>
std::shared_ptr<const engine::Sprite> AssetBundleCenter::LoadAsset<engine::Sprite>(const std::string& name);
template <>
std::shared_ptr<const engine::AudioClip> AssetBundleCenter::LoadAsset<engine::AudioClip>(const std::string& name);

}  // namespace game
