#include "director/Texts.h"

#include <iterator>

namespace texts {

namespace {
constexpr std::string_view kLanguages[] = {"English"};
constexpr size_t kCount = std::size(kLanguages);

// One row a text: the English, then a column for each further language ("" where it has no
// word yet). A new language is a new name above and a new column here.
struct Row {
  std::string_view words[kCount];
};
constexpr Row kRows[] = {
    {{"Delete"}},    {{"Freeze"}},   {{"Release"}},     {{"Duplicate"}},
    {{"Limp"}},      {{"All"}},      {{"Stickmen"}},    {{"Weapons"}},
    {{"Machines"}},  {{"Search"}},   {{"Type a name"}}, {{"Nothing by that name"}},
    {{"Settings"}},  {{"Sound"}},    {{"Muted"}},       {{"Sound on"}},
    {{"Blood"}},     {{"On"}},       {{"Less"}},        {{"Off"}},
    {{"Vibration"}}, {{"Language"}}, {{"Done"}},
};

size_t chosen = 0;
}  // namespace

std::span<const std::string_view> languages() { return kLanguages; }

std::string say(std::string_view english) {
  for (const Row& r : kRows)
    if (r.words[0] == english && !r.words[chosen].empty()) return std::string(r.words[chosen]);
  return std::string(english);
}

void setLanguage(std::string_view name) {
  chosen = 0;
  for (size_t i = 0; i < kCount; ++i)
    if (kLanguages[i] == name) chosen = i;
}

std::string_view language() { return kLanguages[chosen]; }

}  // namespace texts
