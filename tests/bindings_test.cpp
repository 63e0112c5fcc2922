// Every control of the shipped scene runs a handler that exists; a misspelt one stops the game
// from starting, with the control and the handler named.

#include "host/core/Bindings.h"

#include <gtest/gtest.h>

#include "host/ui/Button.h"
#include "tests/support/GameFixture.h"

namespace {

using game_test::GameWorld;

TEST(Bindings, EveryControlOfTheSceneFindsItsHandler) {
  GameWorld g;  // starting the game checks them all
  int buttons = 0;
  for (const auto& o : g.world.objects())
    if (o && o->get<host::Button>()) ++buttons;
  EXPECT_GT(buttons, 20) << "slots, toolbar, list and prompt buttons";
  EXPECT_TRUE(host::findUnboundHandlers(g.world).empty());
}

TEST(Bindings, AMisspeltHandlerStopsTheStartNamingIt) {
  GameWorld g;
  host::Object* slot = g.find("slot:Stick");
  ASSERT_NE(slot, nullptr);
  slot->get<host::Button>()->handler = "OnClickCreat";
  host::Object* later = g.world.create("laterTarget");
  later->add<host::Button>()->handler = "noSuchHandler";
  try {
    host::checkBindings(g.world);
    FAIL() << "the misspelt handler passed";
  } catch (const host::BindingError& e) {
    std::string message = e.what();
    EXPECT_NE(message.find("\"slot:Stick\": handler \"OnClickCreat\""), std::string::npos)
        << message;
    EXPECT_NE(message.find("createInstance"), std::string::npos) << message;
    EXPECT_NE(message.find("\"laterTarget\": handler \"noSuchHandler\""), std::string::npos)
        << message;
  }
}

}  // namespace
