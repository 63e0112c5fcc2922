// The house-ad feed parser: fields between markers, weights, and where reading stops. Inputs
// that the fuzz target (fuzz/house_ad_feed_fuzz.cpp) once broke belong in these tables.
#include <gtest/gtest.h>

#include "ads/HouseAdFeed.h"

namespace {

const HouseAdFeed::Markers kFirst = HouseAdFeed::kRows[0];  // POCETAK!!! ... KRAJ!!!

// An empty expected string differs from null: "" means that both markers were found with nothing
// between them.
struct FieldCase {
  const char* name;
  const char* doc;
  const char* expected;  ///< null: the field cannot be read
};

class FeedField : public ::testing::TestWithParam<FieldCase> {};

// The message on the failure path reads *got, which is fine because gtest evaluates it only when
// the check fails, that is when there is a value.
TEST_P(FeedField, TakesTheTextBetweenTheMarkersVerbatim) {
  const FieldCase& c = GetParam();
  auto got = HouseAdFeed::field(c.doc, kFirst);
  if (!c.expected) {
    EXPECT_FALSE(got.has_value()) << std::string(*got);
    return;
  }
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(std::string(*got), c.expected);
}

// The closing marker counts only after the opening one, and a numbered marker is a different one:
// in AnythingAround, KRAJ2!!! closes nothing and the field runs on to KRAJ!!!.
// ClosingInsideOpening has two exclamation marks where the opening needs three, so no field ever
// opens.
INSTANTIATE_TEST_SUITE_P(
    Cases, FeedField,
    ::testing::Values(
        FieldCase{"Plain", "POCETAK!!!https://a.example/xKRAJ!!!", "https://a.example/x"},
        FieldCase{"SpaceAfterTheMarkerIsKept", "POCETAK!!! https://a.example KRAJ!!!",
                  " https://a.example "},
        FieldCase{"Empty", "POCETAK!!!KRAJ!!!", ""},
        FieldCase{"AnythingAround", "junk KRAJ2!!! POCETAK!!!x\ny KRAJ!!! more", "x\ny "},
        FieldCase{"FirstOccurrenceOfEach", "POCETAK!!!aKRAJ!!!POCETAK!!!bKRAJ!!!", "a"},
        FieldCase{"MarkupIsJustText", "POCETAK!!!<script>$(rm -rf)</script>KRAJ!!!",
                  "<script>$(rm -rf)</script>"},
        FieldCase{"ClosingBeforeOpening", "KRAJ!!! POCETAK!!!x", nullptr},
        FieldCase{"ClosingInsideOpening", "POCETAK!!KRAJ!!!", nullptr},
        FieldCase{"NoClosing", "POCETAK!!!x", nullptr}, FieldCase{"NoOpening", "xKRAJ!!!", nullptr},
        FieldCase{"Nothing", "", nullptr}),
    [](const ::testing::TestParamInfo<FieldCase>& i) { return std::string(i.param.name); });

// For text that must be refused the value is not compared, so those rows just carry 0.
struct WeightCase {
  const char* name;
  const char* text;
  bool reads;
  int32_t value;
};

class FeedWeight : public ::testing::TestWithParam<WeightCase> {};

TEST_P(FeedWeight, IsADecimal32BitInteger) {
  const WeightCase& c = GetParam();
  auto got = HouseAdFeed::weight(c.text);
  ASSERT_EQ(got.has_value(), c.reads);
  if (c.reads) {
    EXPECT_EQ(*got, c.value);
  }
}

// The range decides and not the number of digits: twenty zeros before 12 still read as 12, while
// 2147483648, one past the largest, is refused. Blanks may stand around the number but not within
// it or after its sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, FeedWeight,
    ::testing::Values(
        WeightCase{"Plain", "30", true, 30}, WeightCase{"SpacesAround", " \t30\r\n ", true, 30},
        WeightCase{"Plus", "+5", true, 5}, WeightCase{"Minus", "-5", true, -5},
        WeightCase{"Largest", "2147483647", true, 2147483647},
        WeightCase{"Smallest", "-2147483648", true, INT32_MIN},
        WeightCase{"TooLarge", "2147483648", false, 0},
        WeightCase{"ManyDigits", "99999999999999999999999", false, 0},
        WeightCase{"LeadingZeros", "0000000000000000000012", true, 12},
        WeightCase{"Empty", "", false, 0}, WeightCase{"Blank", "  ", false, 0},
        WeightCase{"SignOnly", "-", false, 0}, WeightCase{"SpaceInside", "3 0", false, 0},
        WeightCase{"SpaceAfterSign", "- 3", false, 0}, WeightCase{"Hex", "0x1e", false, 0},
        WeightCase{"Fraction", "1.5", false, 0}, WeightCase{"TwoSigns", "+-1", false, 0}),
    [](const ::testing::TestParamInfo<WeightCase>& i) { return std::string(i.param.name); });

TEST(FeedRead, StopsAtTheFirstFieldThatCannotBeReadKeepingTheOnesBefore) {
  std::string a = "old", b = "old", c = "old";
  // Targets pair with the marker rows by position. The third field has no KRAJ3!!!, so read
  // returns false and c keeps its old text, while a and b are already written.
  const HouseAdFeed::Target rows[] = {{&a}, {&b}, {&c}};
  EXPECT_FALSE(HouseAdFeed::read("POCETAK!!!1KRAJ!!! POCETAK2!!!2KRAJ2!!! POCETAK3!!!3", rows));
  EXPECT_EQ(a, "1");
  EXPECT_EQ(b, "2");
  EXPECT_EQ(c, "old");

  // The weights are rows 11 to 15: a bad number stops there too.
  std::string links[10];
  // The order has to be that of kRows: ten texts, then five numbers. Each target holds a pointer
  // into one of the two arrays, which must stay in place until read is done.
  std::vector<HouseAdFeed::Target> all;
  for (std::string& l : links) all.push_back({&l});
  int weights[5] = {};
  for (int& n : weights) all.push_back({nullptr, &n});
  std::string doc;
  for (size_t i = 0; i < HouseAdFeed::kLinkRows; ++i)
    doc += std::string(HouseAdFeed::kRows[i].open) + "L" + std::to_string(i) +
           std::string(HouseAdFeed::kRows[i].close);
  // The blanks around 40 are accepted, but x is no number, so the second weight keeps its initial
  // 0 and read returns false with the ten links and the first weight filled in.
  doc += "START1!!! 40 END1!!!START2!!!x END2!!!";
  EXPECT_FALSE(HouseAdFeed::read(doc, all));
  EXPECT_EQ(links[9], "L9");
  EXPECT_EQ(weights[0], 40);
  EXPECT_EQ(weights[1], 0);
}

// The fields are found by searching for marker text, so a marker inside another would match in the
// wrong place. The digits prevent it: KRAJ!!! does not occur in KRAJ10!!!, because 10 stands
// between the J and the marks.
TEST(FeedRead, NoMarkerHoldsAnother) {
  for (const auto& a : HouseAdFeed::kRows)
    for (const auto& b : HouseAdFeed::kRows)
      for (std::string_view m : {a.open, a.close})
        for (std::string_view n : {b.open, b.close})
          if (m != n) {
            EXPECT_EQ(m.find(n), std::string_view::npos) << m << " holds " << n;
          }
}

}  // namespace
