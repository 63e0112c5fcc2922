#pragma once
#include <cstddef>
#include <string_view>

namespace app {

/// How deeply the arrays and objects of a JSON text nest (0 for a bare value), counted without
/// parsing; brackets inside strings do not count. Stops counting past `limit` and returns
/// limit + 1, so a hostile text costs one pass.
size_t jsonNesting(std::string_view text, size_t limit);

}  // namespace app
