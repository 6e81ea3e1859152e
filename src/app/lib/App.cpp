#include "app/lib/App.h"

#include <chrono>
#include <csignal>
#include <stdexcept>
#include <nlohmann/json.hpp>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

#include "app/lib/BrowserLoop.h"
#include "app/lib/Bot.h"
#include "app/lib/CommandLine.h"
#include "app/lib/GuardedRun.h"
#include "app/lib/HeapTrim.h"
#include "app/lib/ScriptRunner.h"
#include "core/GameCenter.h"
#include "core/PrefsCommand.h"
#include "core/ProtectedStoreSettings.h"
#include "foundation/AssetBundleCenter.h"
#include "engine/assets/AssetArchiveError.h"
#include "engine/assets/AssetStore.h"
#include "engine/automation/Automation.h"
#include "engine/backend/Backend.h"
#include "engine/core/BrowserPage.h"
#include "engine/core/Engine.h"
#include "engine/modules/EngineModules.h"
#include "engine/scene/ScenePictures.h"
#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "engine/core/StartupTimeline.h"
#include "engine/core/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiClick.h"
#include "scenes/SceneList.h"
#include "sdk/ServiceSettings.h"
#include "services/GACenter.h"
#include "services/ShareCenter.h"
#include "tables/CostumeInfoParser.h"
#include "tables/EnemyInfoParser.h"
#include "tables/TableError.h"
#include "tables/TeamInfoParser.h"
#include "tables/UpgradeInfoParser.h"

using namespace game;

namespace app {
namespace fs = std::filesystem;
namespace {
// The asset build writes the window icon under this name (tools/assetgen, ArchiveWriter::kIconEntry).
constexpr const char* kWindowIconEntry = "app_icon.png";

// The per-user save folder: $XDG_DATA_HOME/velorine, else ~/.local/share/velorine.
fs::path defaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "velorine";
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/velorine";
  return fs::temp_directory_path() / "velorine";
}

nlohmann::json sessionDump() {
  GameCenter& gc = GameCenter::Instance();
  return {{"stage", gc.Stage()},
          {"coin", gc.Coin()},
          {"tigerOil", gc.TigerOil()},
          {"rankingPoint", gc.RankingPoint()},
          {"numKillmobOnFever", gc.NumKillMobOnFever()},
          {"totalKillMob", gc.totalKillMob},
          {"retryBossCount", gc.retryBossCount},
          {"tipIndex", gc.tipIndex},
          {"bDeadEnemy", gc.bDeadEnemy},
          {"bHuntBossMob", gc.bHuntBossMob},
          {"phase", gc.phase == GameCenter::GAME_PHASE::GAME ? "GAME" : "INTRO"}};
}

}  // namespace

void connectServices(engine::Engine& eng) {
  if (auto* automation = eng.findService<engine::Automation>()) {
    automation->addDumpSection("session", sessionDump);
    automation->addDumpSection("events", [] {
      return Brisvale::GACenter::HasInstance() ? Brisvale::GACenter::Instance().LoggedEvents()
                                              : nlohmann::json::array();
    });
    automation->addDumpSection("shared", [] {
      return ShareCenter::HasInstance() ? ShareCenter::Instance().Shared() : nlohmann::json::array();
    });
  }
  // The tables cannot reach the analytics themselves; a bought upgrade is a GAME event.
  // (The analytics hear of focus loss and quitting by themselves.)
  UpgradeInfoParser::Instance().upgradeLogHook = [](const std::string& action, const std::string& param, int value) {
    Brisvale::GACenter::Instance().LogEventWithValue(Brisvale::GACenter::GAME, action, param, value);
  };
}

namespace {

std::string clickButton(engine::Object& object) {
  auto* button = object.getComponent<engine::Button>();
  if (!button) return "it is not a button (" + object.path() + " has no Button)";
  std::string why = engine::ui::whyNotClickable(*button);
  if (!why.empty()) return why;
  engine::ui::click(*button);
  return "";
}

// The bot's press: what a tap at the middle of the button does, so a button under a window or
// panel, or scrolled out of its list's view, cannot be pressed (a script's click names its button
// and reaches it wherever it lies).
std::string tapButton(engine::Object& object) {
  if (auto* button = object.getComponent<engine::Button>()) {
    if (std::string why = engine::ui::whyNotClickable(*button); !why.empty()) return why;
    if (std::string cover = engine::ui::whatCovers(*button); !cover.empty()) return "covered by " + cover;
  }
  return clickButton(object);
}

// Plays the bot to its stage and writes its time-to-stage table into --out as
// time_to_stage_seed<N>.csv and .json; 4 when the stage was not reached within the time limit.
int runBot(const CommandLine& cl, engine::Engine& eng, std::function<void()> frame) {
  Bot bot(eng, {.frame = std::move(frame), .click = tapButton}, {.untilStage = cl.untilStage, .maxMinutes = cl.botMinutes});
  bot.play();
  const std::uint64_t seed = cl.seed.value_or(1);
  const fs::path base = fs::path(cl.outDir) / ("time_to_stage_seed" + std::to_string(seed));
  std::string why;
  if (!engine::writeFileAtomically(base.string() + ".csv", Bot::csv(bot.records()), &why) ||
      !engine::writeFileAtomically(base.string() + ".json",
                                   bot.json(seed), &why)) {
    std::cerr << "velorine: bot: cannot write " << base.string() << ": " << why << "\n";
    return 2;
  }
  if (!bot.reachedGoal()) {
    const Bot::Wall wall = bot.wall();
    std::cerr << "velorine: bot: stage " << cl.untilStage << " not reached in " << cl.botMinutes
              << " minutes of play (a wall at stage " << wall.stage << ": " << wall.tries << " boss "
              << (wall.tries == 1 ? "try" : "tries") << " in " << static_cast<long>(wall.seconds / 60)
              << " minutes there)\n";
    return 4;
  }
  return 0;
}

int play(const CommandLine& cl, engine::EngineConfig config, double librariesMs) {
  std::vector<ScriptCommand> script;
  if (!cl.script.empty()) {
    std::string text;
    try {
      text = engine::readRegularFile(cl.script, engine::kMaxScriptBytes);
    } catch (const engine::FileReadError& e) {
      std::cerr << "velorine: cannot read the script: " << e.what() << "\n";
      return 2;
    }
    try {
      script = parseScript(text, cl.script);
    } catch (const ScriptError& e) {
      std::cerr << e.what() << "\n";
      return 2;
    }
  }

  // On the heap, so that the browser's frame loop can keep it once play() has returned.
  auto ownedEngine = std::make_unique<engine::EngineWithModules>(std::move(config));
  engine::EngineWithModules& eng = *ownedEngine;
  // The local services' settings for this run, before anything reads them.
  try {
    auto& serviceSettings = eng.service<sdk::ServiceSettings>();
    for (const auto& assignment : cl.services) serviceSettings.override(assignment);
  } catch (const std::invalid_argument& e) {
    std::cerr << "velorine: " << e.what() << "\n";
    return 2;
  }
  auto& timeline = eng.service<engine::StartupTimeline>();
  if (cl.timings) timeline.setSink([](const std::string& line) { std::cerr << "timings: " << line << std::endl; });
  else if (engine::browser::inPage()) timeline.setSink([](const std::string& line) { engine::browser::milestone(line); });
  timeline.mark("libraries", librariesMs);
  // The archive opens on its loading thread while the window and the renderer are being made, and
  // the first screen's pictures start decoding the moment it is open.
  // The pictures are decoded at the size the window about to open draws them.
  {
    const engine::WindowOptions window;
    const engine::HeadlessOptions picture;
    const bool play = cl.mode == CommandLine::Mode::Play;
    eng.service<engine::AssetStore>().setPictureScale(engine::AssetStore::pictureScaleFor(
        play ? window.width : picture.width, play ? window.height : picture.height));
  }
  eng.service<engine::AssetStore>().setFirstPictures(
      [folder = eng.config().resourceDir / "scenes", file = scenes::FirstSceneFile(cl.scene)] {
        return engine::picturesShownBy(folder, file);
      });
  AssetBundleCenter::Instance();
  std::unique_ptr<engine::Backend> backend;
  try {
    backend = cl.mode != CommandLine::Mode::Play ? engine::createHeadlessBackend(eng)
                                                     : engine::createSdlBackend(eng, {.renderer = cl.renderer,
                                                                               .openGlProbe = "/proc/self/exe",
                                                                               .openGlMemory = eng.app().dataPath() / "renderer.txt",
                                                                               .openInBackground = !engine::browser::inPage()});
  } catch (const engine::BackendError& e) {
    std::cerr << "velorine: " << e.what() << "\n";
    return 1;
  }
  // Without its art the game cannot run; say so at once rather than after the first frames (a run
  // without a script would otherwise end before the load has even failed). A page downloads the
  // archive while the game starts: the loader waits for it and reports a failed download.
  const bool inPage = engine::browser::inPage();
  const fs::path archive = eng.app().streamingAssetsPath() / AssetBundleCenter::ARCHIVE_NAME;
  if (std::error_code ec; !inPage && !fs::is_regular_file(archive, ec)) {
    backend->showFatalError("the asset archive " + archive.string() + " is missing (see --assets)");
    return 1;
  }
  bool unknownScene = false, noWindow = false;
  int botStatus = 0;
  int status = runGuarded(eng, *backend, [&] {
    // The balance tables are read before anything else, so that a malformed one stops the game
    // before a single setting is written.
    UpgradeInfoParser::Instance().CheckComplete();
    CostumeInfoParser::Instance().CheckComplete();
    EnemyInfoParser::Instance().CheckComplete();
    TeamInfoParser::Instance();
    // Only a scripted run is watched: a window game keeps no sound record and no dump.
    // The page keeps it too: its test and the browser's console read the dump (BrowserLoop.h).
    if (cl.mode == CommandLine::Mode::Headless || inPage) eng.service<engine::Automation>();
    connectServices(eng);
    scenes::RegisterScenes(eng, scenes::FirstSceneFile(cl.scene));
    int firstScene = 0;
    if (!cl.scene.empty()) {
      try {
        firstScene = eng.scenes().buildIndexOf(cl.scene);
      } catch (const std::out_of_range& e) {
        std::cerr << "velorine: --scene: " << e.what() << "\n";
        unknownScene = true;
        return;
      }
    }
    eng.scenes().loadScene(firstScene);
    // Built now rather than at the end of the first frame, so that the first frame shows it.
    eng.scenes().process();
    eng.service<engine::StartupTimeline>().mark("scene built");
    // The window's icon, drawn by the asset build, from the archive the scene has waited for; a
    // window without one still plays (a page has none).
    if (cl.mode == CommandLine::Mode::Play && !inPage) {
      try {
        if (auto bundle = AssetBundleCenter::Instance().archive()) backend->setWindowIcon(bundle->entry(kWindowIconEntry));
      } catch (const engine::AssetArchiveError& e) {
        std::cerr << "velorine: no window icon: " << e.what() << "\n";
      }
    }
    // The window has been opening meanwhile (the display connection and the sound device).
    try {
      backend->open();
    } catch (const engine::BackendError& e) {
      std::cerr << "velorine: " << e.what() << "\n";
      noWindow = true;
      return;
    }
    HeapTrim heap;
    if (cl.mode == CommandLine::Mode::Bot) {
      // Nobody watches the bot: its frames simulate and draw nothing.
      eng.setFrameMode(engine::FrameMode::Simulation);
      botStatus = runBot(cl, eng, [&] {
        backend->runFrame();
        heap.frame(eng);
      });
      if (!eng.quitRequested()) {
        eng.queueInput({engine::InputEvent::Kind::Quit});
        backend->runFrame();
      }
    } else if (cl.mode == CommandLine::Mode::Headless) {
      ScriptRunner::Hooks hooks;
      hooks.frame = [&] {
        backend->runFrame();
        heap.frame(eng);
      };
      hooks.screenshot = [&](const std::string& path) -> std::string {
        return backend->captureScreenshot(path) ? "" : "the frame could not be written as a PNG";
      };
      hooks.click = clickButton;
      ScriptRunner runner(eng, hooks, cl.script.empty() ? "(no script)" : cl.script);
      if (cl.verbose) runner.setEcho(&std::cout);
      runner.run(script);
      // The end of the script is the end of the run, as if the player had quit.
      if (!eng.quitRequested()) {
        eng.queueInput({engine::InputEvent::Kind::Quit});
        backend->runFrame();
      }
    } else if (inPage) {
      // The browser runs the frames from here on (BrowserLoop.h); play() returns without them.
      runInBrowser(std::move(ownedEngine), std::move(backend));
    } else {
      while (backend->runFrame()) heap.frame(eng);
    }
    if (cl.timings) std::cerr << "timings: " << timeline.summary() << std::endl;
  });
  // A scene the build list lacks is a mistake on the command line, like an unknown option.
  if (status == 0 && botStatus != 0) return botStatus;
  if (noWindow) return 1;
  return unknownScene ? 2 : status;
}

}  // namespace

int runApp(const std::vector<std::string>& args) {
  // Started by the window to ask what the machine's OpenGL is, in a process of its own.
  if (engine::isOpenGlProbe()) return engine::runOpenGlProbe();
  // Loading and linking the libraries, and their static set-up, end here.
  const double librariesMs = engine::StartupTimeline::sinceExec();
  HeapTrim::returnLargeBuffersOnFree();
  // A file size limit (ulimit -f) would kill the game at its first write past it; ignored, the
  // write fails with "File too large" and is handled as a full disk: a warning, the old file kept.
  std::signal(SIGXFSZ, SIG_IGN);
  CommandLine cl;
  try {
    cl = parseCommandLine(args);
  } catch (const std::invalid_argument& e) {
    std::cerr << "velorine: " << e.what() << "\n";
    return 2;
  }
  // The debug log is for whoever asks for it: a normal start prints nothing but warnings.
  engine::log::setDebugEnabled(false);
  engine::log::setVerbose(cl.verbose);
  if (cl.mode == CommandLine::Mode::Help) {
    std::cout << usageText();
    return 0;
  }
  if (cl.mode == CommandLine::Mode::Version) {
    std::cout << "velorine " << VELORINE_VERSION << "\n";
    return 0;
  }
  engine::EngineConfig config;
  config.dataDir = cl.dataDir.empty() ? defaultDataDir() : fs::path(cl.dataDir);
  if (cl.mode == CommandLine::Mode::Bot) {
    // The bot starts from a fresh save of its own beside its tables, never the player's.
    std::error_code ec;
    fs::create_directories(cl.outDir, ec);
    if (!fs::is_directory(cl.outDir, ec)) {
      std::cerr << "velorine: bot: the folder " << cl.outDir << " cannot be made\n";
      return 2;
    }
    if (cl.dataDir.empty()) {
      config.dataDir = fs::path(cl.outDir) / ("save-seed" + std::to_string(cl.seed.value_or(1)));
      fs::remove_all(config.dataDir, ec);
      // That save is the next run's to delete: its thousands of writes need not wait for the disk.
      engine::setWritesWaitForDisk(false);
    }
  }
  // The save must have a folder to live in: one that is a file, or cannot be made, is said at once
  // rather than found at the first save.
  {
    std::error_code ec;
    fs::create_directories(config.dataDir, ec);
    if (!fs::is_directory(config.dataDir, ec)) {
      std::cerr << "velorine: the data folder " << config.dataDir.string()
                << (fs::exists(config.dataDir, ec) ? " is not a folder" : " cannot be made") << "\n";
      return 2;
    }
  }
  config.headless = cl.mode != CommandLine::Mode::Play;
  if (!cl.assetsDir.empty()) config.streamingAssetsDir = cl.assetsDir;
  if (!cl.resourcesDir.empty()) {
    // Changed tables are a folder a designer names; a wrong name is said as such, not as a table
    // that was not found.
    std::error_code ec;
    if (!fs::is_directory(cl.resourcesDir, ec)) {
      std::cerr << "velorine: --resources: " << cl.resourcesDir
                << (fs::exists(cl.resourcesDir, ec) ? " is not a folder" : " does not exist") << "\n";
      return 2;
    }
    config.resourceDir = cl.resourcesDir;
  }
  // A window game draws fresh luck every run; headless runs repeat unless told otherwise.
  config.seed = cl.seed.value_or(config.headless ? 1u
                                                 : static_cast<std::uint64_t>(
                                                       std::chrono::steady_clock::now().time_since_epoch().count()));
  if (cl.mode == CommandLine::Mode::Prefs) {
    engine::Engine eng(std::move(config));
    return RunPrefsCommand(cl.prefsArgs, std::cout, std::cerr);
  }
  return play(cl, std::move(config), librariesMs);
}

}  // namespace app
