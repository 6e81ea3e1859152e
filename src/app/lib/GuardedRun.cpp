/*
 * Runs the body and maps each kind of exception to an exit status and a way of telling the player.
 * Script errors go to stderr, broken data files to the backend's message, and everything else
 * through crash, which saves and reports first.
 */
#include "app/lib/GuardedRun.h"

#include <iostream>

#include "app/lib/CrashReport.h"
#include "app/lib/Script.h"
#include "core/ProtectedStoreSettings.h"
#include "engine/assets/AssetArchiveError.h"
#include "engine/backend/Backend.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneError.h"
#include "tables/TableError.h"

namespace app {

namespace {
int crash(engine::Engine& eng, engine::Backend& backend, std::string what) {
  CrashReport report = CrashReport::capture(eng, std::move(what));
  // Comes before the message is shown, so that the message can name the report file.
  std::filesystem::path file = report.saveAndReport(eng);
  // The text was moved into the report, so it is read from there and no longer from what.
  std::string message = "Velorine had to stop: " + report.error;
  if (!report.running.empty()) message += "\n(while running " + report.running + ")";
  message += "\nYour progress was saved.";
  if (!file.empty()) message += "\nA report was written to " + file.string();
  backend.showFatalError(message);
  return CrashReport::EXIT_STATUS;
}
}  // namespace

int runGuarded(engine::Engine& eng, engine::Backend& backend, const std::function<void()>& body) {
  try {
    // Handlers are tried in order, so the one for std::exception must stay below the specific
    // ones, or a ScriptError would count as a crash.
    body();
  } catch (const ScriptError& e) {
    std::cerr << e.what() << "\n";
    return 2;
  } catch (const game::TableError& e) {
    backend.showFatalError(e.what());
    return 1;
  } catch (const engine::AssetArchiveError& e) {
    backend.showFatalError(e.what());
    return 1;
  } catch (const engine::SceneError& e) {
    backend.showFatalError(e.what());
    return 1;
  } catch (const game::SettingsError& e) {
    backend.showFatalError(e.what());
    return 1;
  } catch (const std::exception& e) {
    return crash(eng, backend, e.what());
  } catch (...) {
    return crash(eng, backend, "an exception that carries no message");
  }
  return 0;
}

}  // namespace app
