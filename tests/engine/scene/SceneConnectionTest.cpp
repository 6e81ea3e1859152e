// A scene file's "connections" fill typed slots with the components they name: once, when the file
// is loaded, never by a check build; a slot empties itself when its component is destroyed.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "engine/scene/SceneError.h"

using namespace engine;
using scenetest::Probe;
using scenetest::ProbeHook;
using scenetest::SceneFixture;

namespace {

const char* kWired = R"({"connections": {"// why": "comments are allowed", "probe": "@/Canvas/probe"},
  "objects": [{"name": "Canvas", "children": [
    {"name": "label", "components": [{"type": "Label"}]},
    {"name": "probe", "components": [{"type": "Label"}, {"type": "Probe"}]}]}]})";

}  // namespace

TEST(SceneConnection, ALoadFillsTheNamedSlotWithTheComponentThatImplementsIt) {
  SceneFixture fx;
  fx.files.write("main.json", kWired);
  EXPECT_FALSE(fx.slots.probe);
  EXPECT_EQ(fx.slots.probe->Poke(), -1) << "an empty slot answers with the interface's own body";
  fx.load("main");
  Probe* probe = fx.find("Canvas/probe")->getComponent<Probe>();
  ASSERT_TRUE(fx.slots.probe);
  EXPECT_EQ(fx.slots.probe.get(), static_cast<ProbeHook*>(probe));
  EXPECT_EQ(fx.slots.probe->Poke(), 1);
  EXPECT_EQ(probe->hits, 1);
  EXPECT_FALSE(fx.slots.spare) << "a slot the file does not name stays empty";
}

TEST(SceneConnection, ACheckTestsTheConnectionsWithoutFillingAnything) {
  SceneFixture fx;
  fx.files.write("main.json", kWired);
  fx.library->check("main");
  EXPECT_FALSE(fx.slots.probe);
  fx.files.write("bad.json", R"({"connections": {"probe": "@/Canvas/label"},
    "objects": [{"name": "Canvas", "children": [{"name": "label", "components": [{"type": "Label"}]}]}]})");
  EXPECT_THROW(fx.library->check("bad"), SceneError);
}

TEST(SceneConnection, ASlotEmptiesItselfWhenItsComponentIsDestroyed) {
  SceneFixture fx;
  fx.files.write("main.json", kWired);
  fx.load("main");
  fx.eng->destroy(fx.find("Canvas/probe"));
  EXPECT_TRUE(fx.slots.probe) << "a destroy waits for the end of the frame";
  fx.eng->step(1.0 / 60.0);
  EXPECT_FALSE(fx.slots.probe);
  EXPECT_EQ(fx.slots.probe.get(), nullptr);
  EXPECT_EQ(fx.slots.probe->Poke(), -1);
}

TEST(SceneConnection, ASlotFilledInCodeHoldsWhatItWasGivenUntilCleared) {
  // A service that lives as long as the process fills its slot in code.
  struct Service : ProbeHook {
    int Poke() override { return 7; }
  } service;
  Slot<ProbeHook> slot;
  slot.fill(&service);
  EXPECT_EQ(slot->Poke(), 7);
  EXPECT_EQ((*slot).Poke(), 7);
  slot.clear();
  EXPECT_FALSE(slot);
  EXPECT_EQ(slot->Poke(), -1);
  EXPECT_EQ(slot.wants(), "scenetest::ProbeHook");
}
