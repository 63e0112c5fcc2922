// The stickman vocabulary against the templates the scene really builds: every named part is
// the part it says, every kind's copies carry its copy name, and the victim sets hold the kinds
// the hazards fell.

#include <gtest/gtest.h>

#include "stickmen/StickmanKinds.h"
#include "stickmen/StickmanParts.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace stickman;
using game_test::GameWorld;

TEST(StickmanVocabulary, NamedPartsAreTheTemplatesChildren) {
  GameWorld g;
  struct Row {
    Part part;
    const char* name;
    std::string_view tag;
  };
  // A sample rather than the full list of parts. The head and torso have tags of their own, while
  // the other parts listed share "stick".
  const Row rows[] = {{kHead, "head", "glava"},
                      {kTorso, "torso", "telo1"},
                      {kPelvis, "pelvis", "stick"},
                      {kUpperArm, "upperArm", "stick"},
                      {kLowerArm, "lowerArm", "stick"},
                      {kUpperLeg, "upperLeg", "stick"},
                      {kBackLowerLeg, "backLowerLeg", "stick"}};
  for (const Kind& kind : kKinds) {
    host::Object* root = g.find(std::string(kind.templateName));
    ASSERT_NE(root, nullptr) << kind.templateName;
    EXPECT_EQ(root->tag(), kRootTag);
    for (const Row& row : rows) {
      host::Object* p = part(root, row.part);
      ASSERT_NE(p, nullptr) << row.name;
      EXPECT_EQ(p->name(), row.name);
      EXPECT_EQ(p->tag(), row.tag);
      EXPECT_TRUE(isPart(*p));
    }
    EXPECT_EQ(helmetPicture(root)->name(), "helmet");
    EXPECT_FALSE(helmetPicture(root)->activeSelf());
    // Firearm pieces count from 1, so "heldPuska1" is the first. Zero and one past the last both
    // give null, as checked below.
    for (int k = 1; k <= kFirearmKinds; ++k)
      EXPECT_EQ(firearmPiece(root, k)->name(), "heldPuska" + std::to_string(k));
    EXPECT_EQ(firearmPiece(root, 0), nullptr);
    EXPECT_EQ(firearmPiece(root, kFirearmKinds + 1), nullptr);
    EXPECT_EQ(g.stickOf(root).stickIndex, kind.index);
  }
  // A null root is accepted and gives null, so a caller may pass on a failed lookup.
  EXPECT_EQ(part(nullptr, kHead), nullptr);
  EXPECT_FALSE(isPartTag("gun"));
}

TEST(StickmanVocabulary, KindsAreToldApartByTheirCopiesNames) {
  GameWorld g;
  // The starting stickmen are copies, looked up only after a frame has run; the templates above
  // are found without one.
  g.frames(1);
  for (const Kind& kind : kKinds) {
    EXPECT_EQ(kind.copyName, host::World::copyName(kind.templateName));
    // Compares addresses: both lookups must return the table's own entry, not an equal copy.
    EXPECT_EQ(kindOfCopy(kind.copyName), &kind);
    EXPECT_EQ(kindOfTemplate(kind.templateName), &kind);
  }
  host::Object* starter = g.find("Stick(Clone)");
  ASSERT_NE(starter, nullptr);
  EXPECT_TRUE(isStickmanRoot(*starter));
  EXPECT_FALSE(isStickmanRoot(*part(starter, kTorso)));
  // Any touched part leads to the stick on its root. The root itself and things that are no
  // stickman give null.
  EXPECT_EQ(touchedStickman(*part(starter, kLowerLeg)), &g.stickOf(starter));
  EXPECT_EQ(touchedStickman(*starter), nullptr) << "the root is tagged \"stick\" but is no part";
  EXPECT_EQ(touchedStickman(*g.find("Ground")), nullptr);
  EXPECT_EQ(kindOfCopy("Stick"), nullptr) << "a template is not a copy";
  EXPECT_EQ(kindOfCopy("Zombie1(Clone)"), nullptr);
}

TEST(StickmanVocabulary, VictimSetsHoldTheirKinds) {
  struct Row {
    const char* set;
    Kinds kinds;
    // Indexed by Kind::index, so the columns follow that number and not the order of kKinds.
    bool expected[kKindCount];
  };
  // The kind with index 3 is in none of these sets, and index 2 is spared by mortar and smoke.
  const Row rows[] = {{"blast", kBlastVictims, {true, true, true, false}},
                      {"mortar", kMortarVictims, {true, true, false, false}},
                      {"smoke", kSmokeVictims, {true, true, false, false}},
                      {"tesla", kTeslaVictims, {true, true, true, false}}};
  for (const Row& row : rows)
    for (const Kind& kind : kKinds)
      EXPECT_EQ(row.kinds.containsName(kind.copyName), row.expected[kind.index])
          << row.set << " " << kind.copyName;
  EXPECT_FALSE(kBlastVictims.containsName("puska1(Clone)"));
}

TEST(StickmanVocabulary, FirearmKindComesFromTheCopyName) {
  struct Row {
    const char* name;
    int kind;
  };
  // Zero means no firearm. It is the answer for a number past the last kind (6), a template name
  // without "(Clone)", extra text in front, and an unrelated object.
  const Row rows[] = {{"puska1(Clone)", 1}, {"puska5(Clone)", 5},  {"puska6(Clone)", 0},
                      {"puska3", 0},        {"xpuska3(Clone)", 0}, {"tank1(Clone)", 0}};
  for (const Row& row : rows) EXPECT_EQ(firearmKindOfCopy(row.name), row.kind) << row.name;
}

}  // namespace
