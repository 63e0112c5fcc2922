#pragma once
#include <span>
#include <string>
#include <string_view>

/// The few words the game shows, in each language it speaks. English comes first and is the
/// key of every row; a language without a word for a row shows the English.
namespace texts {

/// The languages, by their own names, English first.
std::span<const std::string_view> languages();
/// The words in the language chosen now.
std::string say(std::string_view english);
/// Chooses a language by its name; an unknown name chooses English.
void setLanguage(std::string_view name);
std::string_view language();

}  // namespace texts
