#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// What the app asks of the platform: quitting, links, folders, focus, screen and pacing.
class Application {
 public:
  Application(std::filesystem::path dataPath, std::filesystem::path streamingAssetsPath);

  // Asks the app to quit; the engine tells every component at the end of the frame.
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // True from the moment quitting has been asked for.
  bool isQuitting() const { return quitRequested_; }

  // Opens a link in the platform's browser or store. Only http(s) and market links are opened;
  // every request is recorded (the automation dump and tests read them).
  void openUrl(const std::string& url);
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  void setUrlOpener(std::function<void(const std::string&)> opener) { opener_ = std::move(opener); }

  std::filesystem::path dataPath() const { return dataPath_; }
  // A folder for throw-away files (the shared screenshot); created on first ask.
  std::filesystem::path temporaryCachePath() const;
  std::filesystem::path streamingAssetsPath() const { return streamingAssetsPath_; }

  bool focused() const { return focused_; }
  void setFocused(bool focused) { focused_ = focused; }
  // Plain (non-component) services that want to hear of focus changes and quitting.
  void addFocusListener(std::function<void(bool)> listener) { focusListeners_.push_back(std::move(listener)); }
  void addQuitListener(std::function<void()> listener) { quitListeners_.push_back(std::move(listener)); }
  const std::vector<std::function<void(bool)>>& focusListeners() const { return focusListeners_; }
  const std::vector<std::function<void()>>& quitListeners() const { return quitListeners_; }

  // -1 never sleeps.
  int sleepTimeout() const { return sleepTimeout_; }
  void setSleepTimeout(int value) { sleepTimeout_ = value; }
  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  // Tells the screen-size listeners when the size changes (a resize, full screen).
  void setScreenSize(int w, int h) {
    const bool changed = w != screenWidth_ || h != screenHeight_;
    screenWidth_ = w;
    screenHeight_ = h;
    if (changed)
      for (const auto& listener : screenSizeListeners_) listener(w, h);
  }
  void addScreenSizeListener(std::function<void(int, int)> listener) { screenSizeListeners_.push_back(std::move(listener)); }

 private:
  std::filesystem::path dataPath_;
  std::filesystem::path streamingAssetsPath_;
  bool quitRequested_ = false;
  bool focused_ = true;
  int sleepTimeout_ = 0;
  int targetFrameRate_ = 60;
  int screenWidth_ = 1080;
  int screenHeight_ = 1920;
  std::vector<std::string> openedUrls_;
  std::function<void(const std::string&)> opener_;
  std::vector<std::function<void(bool)>> focusListeners_;
  std::vector<std::function<void()>> quitListeners_;
  std::vector<std::function<void(int, int)>> screenSizeListeners_;
};

}  // namespace engine
