#pragma once
#include <string>
#include <vector>

namespace game {

// The links the game hands out, from the "links" service settings: the game's web page (in the
// options panel's share text) and the two other apps the exit panel offers, each with the name of
// its analytics event.
struct ServiceLinks {
  struct App {
    std::string url;
    std::string event;
  };
  static std::string WebPage();
  // Always two entries; one the settings lack has an empty link and the event "exit_link_N".
  static std::vector<App> ExitApps();
};

}  // namespace game
