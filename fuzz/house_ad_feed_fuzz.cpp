// libFuzzer target: the house-ad feed parser on any bytes a server might send.
//   make fuzz            (a bounded run, as CI does)
// A crash found here becomes a row of tests/house_ad_feed_test.cpp.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ads/HouseAdFeed.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

void checkField(std::string_view doc, const HouseAdFeed::Markers& m) {
  auto got = HouseAdFeed::field(doc, m);
  if (!got) return;
  // The field starts right after the first opening marker and ends where the closing one starts.
  size_t start = doc.find(m.open) + m.open.size();
  check(got->data() == doc.data() + start);
  check(doc.substr(start + got->size()).substr(0, m.close.size()) == m.close);
  check(doc.find(m.close) == start + got->size());
}

void checkWeight(std::string_view text) {
  auto got = HouseAdFeed::weight(text);
  if (!got) return;
  // Whatever was read writes back as the same number.
  auto again = HouseAdFeed::weight(std::to_string(*got));
  check(again && *again == *got);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view doc(reinterpret_cast<const char*>(data), size);
  for (const HouseAdFeed::Markers& m : HouseAdFeed::kRows) checkField(doc, m);
  checkWeight(doc);
  std::string links[HouseAdFeed::kLinkRows];
  int weights[5] = {};
  std::vector<HouseAdFeed::Target> rows;
  for (std::string& l : links) rows.push_back({&l});
  for (int& w : weights) rows.push_back({nullptr, &w});
  bool all = HouseAdFeed::read(doc, rows);
  if (all)
    for (size_t i = 0; i < HouseAdFeed::kLinkRows; ++i)
      check(links[i] == HouseAdFeed::field(doc, HouseAdFeed::kRows[i]).value());
  return 0;
}
