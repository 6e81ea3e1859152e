/*
 * Reads the outgoing links from the service settings, falling back to defaults where there is no
 * engine or no usable entry.
 */
#include "services/ServiceLinks.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "sdk/ServiceSettings.h"

namespace game {

std::string ServiceLinks::WebPage() {
  if (!engine::Engine::hasCurrent()) return {};
  return engine::Engine::current().service<sdk::ServiceSettings>().text("links.web", "");
}

std::vector<ServiceLinks::App> ServiceLinks::ExitApps() {
  std::vector<App> apps(2);
  const nlohmann::json* list = nullptr;
  if (engine::Engine::hasCurrent()) list = &engine::Engine::current().service<sdk::ServiceSettings>().node("links.exit");
  for (std::size_t i = 0; i < apps.size(); ++i) {
    apps[i].event = "exit_link_" + std::to_string(i + 1);
    // The default event is already set when an entry is skipped: with a one-item list, the second
    // app keeps "exit_link_2".
    if (!list || !list->is_array() || i >= list->size() || !(*list)[i].is_object()) continue;
    const auto& entry = (*list)[i];
    // The null default makes a missing key fail the string test instead of throwing.
    if (entry.value("url", nlohmann::json()).is_string()) apps[i].url = entry["url"].get<std::string>();
    if (entry.value("event", nlohmann::json()).is_string()) apps[i].event = entry["event"].get<std::string>();
  }
  return apps;
}

}  // namespace game
