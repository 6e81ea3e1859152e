/*
 * Checks that getComponent finds a component by its own class or by any base, and that the answer
 * is right after each change to the object. When several match, the one added first wins. The
 * second test asks before and after adding, destroying and cloning, so an answer remembered from
 * before a change would be caught.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
constexpr double kFrame = 1.0 / 60.0;

struct Shape : Cloneable<Shape> {};
struct Round : Cloneable<Round, Shape> {};
struct Square : Cloneable<Square, Shape> {};
// A mix-in that is not itself a component.
struct Listener {
  virtual ~Listener() = default;
};
// The Listener part lies at another address than the component itself, so the lookup has to return
// an adjusted pointer, as static_cast does.
struct Ear : Cloneable<Ear>, Listener {};

struct ComponentLookup : ::testing::Test {
  Engine eng;
  Scene& scene = eng.scenes().activateEmptyScene();
  Object& o = scene.createObject("o");
};
}  // namespace

TEST_F(ComponentLookup, DerivedClassesAreFoundByTheirBase) {
  EXPECT_EQ(o.getComponent<Shape>(), nullptr);
  Round& round = o.addComponent<Round>();
  Ear& ear = o.addComponent<Ear>();
  EXPECT_EQ(o.getComponent<Shape>(), &round);
  EXPECT_EQ(o.getComponent<Round>(), &round);
  EXPECT_EQ(o.getComponent<Square>(), nullptr);
  EXPECT_EQ(o.getComponent<Listener>(), static_cast<Listener*>(&ear)) << "through a second base";
  // Both components match, and the Round was added first.
  EXPECT_EQ(o.getComponent<Component>(), &round);
}

TEST_F(ComponentLookup, AskingAgainFollowsEveryChangeOfTheComponents) {
  // Each step changes the components, then every type is asked for again.
  Round& first = o.addComponent<Round>();
  EXPECT_EQ(o.getComponent<Shape>(), &first);
  EXPECT_EQ(o.getComponent<Square>(), nullptr);

  Square& square = o.addComponent<Square>();
  EXPECT_EQ(o.getComponent<Square>(), &square) << "an added component is found after a miss";
  EXPECT_EQ(o.getComponent<Shape>(), &first) << "the first one still comes first";

  // The object is freed only in the next step, but lookups must pass over it from this call on.
  eng.destroy(&first);
  EXPECT_EQ(o.getComponent<Shape>(), &square) << "one being destroyed is already absent";
  EXPECT_EQ(o.getComponent<Round>(), nullptr);
  eng.step(kFrame);
  EXPECT_EQ(o.getComponent<Shape>(), &square);

  Round& second = o.addComponent<Round>();
  EXPECT_EQ(o.getComponent<Round>(), &second);
  // The new Round now stands behind the Square, so a lookup by the shared base still gives the
  // Square.
  EXPECT_EQ(o.getComponent<Shape>(), &square);

  Object& copy = eng.instantiate(o);
  EXPECT_NE(copy.getComponent<Round>(), nullptr);
  EXPECT_NE(copy.getComponent<Round>(), &second) << "a clone answers with its own components";
  // The clone keeps the order of the components, so its first Shape is its Square too.
  EXPECT_EQ(copy.getComponent<Shape>(), copy.getComponent<Square>());
}
