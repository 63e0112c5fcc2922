/*
 * Back presses are sent to a whole game, and what each one closes is checked. A press is an input
 * event followed by one frame, so the checks after it see a single layer gone: the item list, then
 * the rating prompt, or a toolbar panel. Once nothing is left open, Android quits on the second
 * further press, while desktop stays open after the same presses.
 */
#include <gtest/gtest.h>

#include "host/core/Application.h"
#include "host/ui/Input.h"
#include "tests/support/GameFixture.h"

namespace {

using game_test::GameWorld;

void back(GameWorld& g) {
  g.world.input().backEvent();
  g.frames(1);
}

TEST(BackKey, ClosesTheItemListThenThePromptThenLeavesOnAPhone) {
  for (host::Platform p : {host::Platform::desktop, host::Platform::android}) {
    SCOPED_TRACE(host::platformName(p));
    GameWorld g;
    g.world.app().platform = p;
    g.frames(2);
    g.clickControl("things");
    // The prompt is switched on directly while the list is open, so the order of closing can be
    // seen.
    g.board().rateObject->setActive(true);
    back(g);
    EXPECT_FALSE(g.board().invList->activeSelf()) << "the list goes first";
    EXPECT_FALSE(g.board().xButton->activeSelf()) << "as its X button closes it";
    EXPECT_FALSE(g.board().invBG->activeSelf());
    EXPECT_TRUE(g.board().rateObject->activeSelf());
    back(g);
    EXPECT_FALSE(g.board().rateObject->activeSelf());
    EXPECT_TRUE(g.world.app().openedLinks.empty()) << "closing it rates nothing";
    EXPECT_FALSE(g.world.app().quitRequested);
    // Nothing is open at this third press, so on Android it counts as the first of the two that
    // leave.
    back(g);
    EXPECT_FALSE(g.world.app().quitRequested) << "a phone asks once before it leaves";
    back(g);
    EXPECT_EQ(g.world.app().quitRequested, p == host::Platform::android);
  }
}

// Panels opened from the toolbar close at a back press before the phone asks to leave.
TEST(BackKey, ClosesAPanelOpenedFromTheToolbarBeforeAskingToLeave) {
  struct Panel {
    const char* opener;
    const char* panel;
  };
  for (Panel p : {Panel{"galleryOpen", "galleryPanel"}, Panel{"settings", "settingsPanel"}}) {
    SCOPED_TRACE(p.opener);
    GameWorld g;
    g.world.app().platform = host::Platform::android;
    g.frames(2);
    g.clickControl(p.opener);
    host::Object* panel = g.world.find(p.panel);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->activeInHierarchy());
    back(g);
    EXPECT_FALSE(panel->activeInHierarchy());
    back(g);
    EXPECT_FALSE(g.world.app().quitRequested) << "the panel's press is not the first of two";
    back(g);
    EXPECT_TRUE(g.world.app().quitRequested);
  }
}

}  // namespace
