// The gallery of saved scenes: a place keeps a scene with its picture, saving over a place and
// emptying one take a second tap, and a saved place brings its scene back.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/save/SceneGallery.h"
#include "app/save/UndoHistory.h"
#include "controls/GalleryPanel.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"
#include "tests/support/SceneBodies.h"

namespace {

namespace fs = std::filesystem;
using game_test::GameWorld;

// Gives each test a running game with an empty data folder of its own, so that places filled by
// one test are not found by the next.
class Gallery : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = fs::temp_directory_path() / ("stickbox_gallery_" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left. The data folder is then
    // set before the history is installed, so nothing is looked up in the user's own.
    fs::remove_all(home_);
    ::setenv("XDG_DATA_HOME", home_.c_str(), 1);
    app::installHistory(g.world);
    g.frames(3);
  }
  void TearDown() override { fs::remove_all(home_); }

  // Looks the panel up afresh and dereferences it unchecked, so the game must already have one.
  GalleryPanel& panel() { return *GalleryPanel::find(g.world); }
  std::string note() { return panel().note->text; }

  fs::path home_;
  GameWorld g;
};

TEST_F(Gallery, APlaceKeepsTheSceneWithItsPictureAndBringsItBack) {
  g.clickControl("galleryOpen");
  ASSERT_TRUE(panel().isOpen());
  g.clickControl("slot:puska1");  // behind the open gallery: nothing happens
  EXPECT_EQ(g.find("puska1(Clone)"), nullptr) << "the gallery takes every press";
  g.clickControl("galleryClose");
  g.clickControl("slot:puska1");
  g.clickControl("galleryOpen");
  // The panel is tapped directly by place index and action, without going through a mouse press.
  panel().tap(0, GalleryPanel::save);
  std::vector<host::GalleryPlace> places = g.world.history()->gallery();
  ASSERT_EQ(places.size(), app::kGalleryPlaces);
  ASSERT_TRUE(places[0].filled);
  EXPECT_FALSE(places[1].filled);
  ASSERT_FALSE(places[0].picture.empty()) << note();
  EXPECT_NE(note().find("saved"), std::string::npos) << note();
  EXPECT_GT(fs::file_size(places[0].picture), 1000u);
  EXPECT_EQ(panel().names[0]->text, places[0].name);

  // The object is removed first, so that finding it later can only mean the saved scene was
  // loaded.
  g.world.destroy(g.find("puska1(Clone)"));
  g.frames(1);
  panel().tap(0, GalleryPanel::open);
  g.frames(1);
  EXPECT_NE(g.find("puska1(Clone)"), nullptr) << "brought back";
  EXPECT_FALSE(panel().isOpen());
}

// Opening the gallery again and again makes no new pictures: only a place saved anew does.
TEST_F(Gallery, OpeningAgainAddsNoPictures) {
  g.clickControl("galleryOpen");
  panel().tap(0, GalleryPanel::save);
  g.clickControl("galleryClose");
  g.clickControl("galleryOpen");
  // Counted after the gallery has been reopened once with the saved picture, so that picture is
  // already included.
  size_t sprites = g.world.assets().sprites().size();
  for (int i = 0; i < 5; ++i) {
    g.clickControl("galleryClose");
    g.clickControl("galleryOpen");
  }
  EXPECT_EQ(g.world.assets().sprites().size(), sprites);
  // A steady count would also result if no picture were ever shown, so this rules that out.
  EXPECT_NE(panel().pictures[0]->sprite, nullptr);
}

TEST_F(Gallery, SavingOverAndDeletingTakeASecondTap) {
  g.clickControl("galleryOpen");
  // The first save into an empty place goes through without a question.
  panel().tap(2, GalleryPanel::save);
  std::string first = g.world.history()->gallery()[2].name;
  panel().tap(2, GalleryPanel::save);
  EXPECT_NE(note().find("tap again to save over"), std::string::npos) << note();
  // The pending question belongs to one button: a tap on remove does not confirm the save asked
  // about before, it starts its own question.
  panel().tap(2, GalleryPanel::remove);
  EXPECT_NE(note().find("tap again to delete"), std::string::npos) << "another button asks anew";
  g.seconds(5);
  EXPECT_EQ(note(), "") << "the question lapses";
  // With the earlier question lapsed, this counts as a first tap again, and the next one deletes.
  panel().tap(2, GalleryPanel::remove);
  EXPECT_TRUE(g.world.history()->gallery()[2].filled) << "one tap deletes nothing";
  panel().tap(2, GalleryPanel::remove);
  EXPECT_FALSE(g.world.history()->gallery()[2].filled);
  EXPECT_EQ(note(), "deleted");
  std::string error;
  // Places count from 0, so kGalleryPlaces itself is the first index past the end.
  EXPECT_FALSE(app::saveToGallery(g.world, app::kGalleryPlaces, error)) << "no thirteenth place";
}

}  // namespace
