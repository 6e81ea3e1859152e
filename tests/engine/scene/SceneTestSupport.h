#pragma once
// A scratch folder of scene files and an engine that reads from it.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/ActionList.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Slot.h"
#include "engine/core/Template.h"
#include "engine/modules/EngineModules.h"
#include "engine/scene/SceneLibrary.h"
#include "engine/ui/Label.h"

namespace scenetest {

// What a lower layer would ask of a Probe through a slot; the body is what an empty slot does.
class ProbeHook {
 public:
  virtual ~ProbeHook() = default;
  virtual int Poke() { return -1; }
};

// A component with one field of each kind, as a game component would declare them.
class Probe : public engine::Cloneable<Probe>, public ProbeHook {
 public:
  float speed = 1.0f;
  int count = 0;
  std::string word;
  engine::Color tint = engine::Color::white();
  long long big = 0;
  std::vector<engine::Vec2> path;
  std::vector<engine::Color> palette;
  std::vector<std::string> words;
  engine::Ref<engine::Label> label;
  engine::Ref<engine::Object> target;
  engine::RefList<engine::Object> targets;
  engine::ActionList onHit;
  engine::Template spawn;
  // Not declared as a value, so no file can set it; the "Hit" action counts here.
  int hits = 0;

  int Poke() override { return ++hits; }

  void declare(engine::Fields& f) override {
    f.value("speed", speed);
    f.value("count", count);
    f.value("word", word);
    f.value("tint", tint);
    f.value("big", big);
    f.value("path", path);
    f.value("palette", palette);
    f.value("words", words);
    f.ref("label", label);
    f.ref("target", target);
    f.ref("targets", targets);
    f.actions("onHit", onHit);
    f.value("spawn", spawn);
    // The action captures this Probe's address, so a copy has to declare its own to count its own
    // hits.
    f.action("Hit", [this] { ++hits; });
  }
};

class SceneFolder {
 public:
  // The process id keeps parallel runs apart and the counter keeps folders within one run apart. A
  // folder left by an earlier process with the same id is cleared first.
  SceneFolder()
      : dir_(std::filesystem::temp_directory_path() /
             ("velorine-scene-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++))) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~SceneFolder() { std::filesystem::remove_all(dir_); }

  void write(const std::string& name, const std::string& text) const {
    std::filesystem::path p = dir_ / name;
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the text is on file before a
    // load reads it.
    std::ofstream(p, std::ios::binary) << text;
  }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  static int& counter() {
    static int n = 0;
    return n;
  }
  std::filesystem::path dir_;
};

// A registry of slots, as the game's would be.
struct ProbeSlots {
  engine::Slot<ProbeHook> probe;
  engine::Slot<ProbeHook> spare;
  void declare(engine::SlotList& list) {
    list.slot("probe", probe);
    list.slot("spare", spare);
  }
};

// An engine whose scene library reads the folder, with Probe and the slots registered.
struct SceneFixture {
  SceneFolder files;
  ProbeSlots slots;
  std::unique_ptr<engine::Engine> eng;
  // This and scene point to things the engine owns.
  engine::SceneLibrary* library = nullptr;
  engine::Scene* scene = nullptr;

  SceneFixture() {
    engine::EngineConfig config;
    config.resourceDir = files.dir();
    eng = std::make_unique<engine::EngineWithModules>(config);
    library = &eng->service<engine::SceneLibrary>();
    library->setFolder(files.dir());
    library->components().add<Probe>("Probe");
    library->slots = [this](engine::SlotList& list) { slots.declare(list); };
    scene = &eng->scenes().activateEmptyScene("test");
  }

  std::vector<engine::Object*> load(const std::string& file) { return library->load(*scene, file); }
  engine::Object* find(const std::string& path) const { return scene->find(path); }
};

}  // namespace scenetest
