/*
 * Passes texts and pictures to one share sheet and sends each answer through report, which records
 * it and shows a notice. Initialize chooses the sheet and must run before anything is shared.
 */
#include "services/ShareCenter.h"

#include "core/Hooks.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "sdk/LocalShareSheet.h"

namespace game {
namespace {
std::unique_ptr<sdk::ShareSheet>& pendingSheet() {
  static std::unique_ptr<sdk::ShareSheet> sheet;
  return sheet;
}
// "shared/share-3.png" rather than the whole path.
std::string shortName(const std::string& target) {
  std::filesystem::path p(target);
  // A target without a folder comes out as its bare file name.
  return (p.parent_path().filename() / p.filename()).string();
}
}  // namespace

void ShareCenter::UseSheetOnCreation(std::unique_ptr<sdk::ShareSheet> sheet) { pendingSheet() = std::move(sheet); }

void ShareCenter::Initialize() {
  Singleton::Initialize();
  // A sheet handed over is used once, as the move empties the holder.
  if (pendingSheet())
    sheet_ = std::move(pendingSheet());
  else if (engine::Engine::hasCurrent())
    sheet_ = sdk::LocalShareSheet::fromEngine(engine::Engine::current());
  else
    sheet_ = std::make_unique<sdk::LocalShareSheet>(sdk::LocalShareSheet::Config{std::filesystem::temp_directory_path() / "velorine-shared", {}});
}

// Any result other than "shared" is worded as a failure, with the target given in full; both kinds
// are recorded.
void ShareCenter::report(const std::string& result, const std::string& target) {
  shared_.push_back({{"result", result}, {"target", target}});
  Hooks::Instance().informText->ShowText(result == "shared" ? "Shared to " + shortName(target) : "Could not share: " + target);
}

void ShareCenter::ShareText(const std::string& text) {
  sheet_->shareText(text, [this](const std::string& result, const std::string& target) { report(result, target); });
}

void ShareCenter::ShareImage(const std::filesystem::path& image, const std::string& text, sdk::ShareSheet::Done done) {
  // The record and the notice come before the caller's own callback, which may be empty.
  sheet_->shareImage(image, text, [this, done = std::move(done)](const std::string& result, const std::string& target) {
    report(result, target);
    if (done) done(result, target);
  });
}

}  // namespace game
