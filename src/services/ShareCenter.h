#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "foundation/Singleton.h"
#include "sdk/ShareSheet.h"

namespace game {

// The game's door to the share sheet: a text (the options panel) or a picture with a text (the
// result panel). When the share is done a notice says where it went, or that it failed.
class ShareCenter : public Singleton<ShareCenter> {
 public:
  void Initialize() override;
  void ShareText(const std::string& text);
  void ShareImage(const std::filesystem::path& image, const std::string& text, sdk::ShareSheet::Done done = {});

  // What was shared this run, for the automation dump: [{"result", "target"}, ...].
  nlohmann::json Shared() const { return shared_; }

  sdk::ShareSheet& Sheet() { return *sheet_; }
  static void UseSheetOnCreation(std::unique_ptr<sdk::ShareSheet> sheet);

 private:
  void report(const std::string& result, const std::string& target);
  std::unique_ptr<sdk::ShareSheet> sheet_;
  nlohmann::json shared_ = nlohmann::json::array();
};

}  // namespace game
