#pragma once
#include <string>

namespace host {

class Assets;
class WebRequest;
struct Sprite;

/// Decodes the body of a finished picture request into a new sprite kept by `assets` under
/// `name` (or a numbered variant of it when that is taken): the whole picture, its pivot at the
/// bottom-left corner, 100 pixels to a world unit. Null, with the reason in `error`, when the
/// request failed or its body is not a picture.
const Sprite* pictureFromRequest(Assets& assets, const WebRequest& request, const std::string& name,
                                 std::string& error);

}  // namespace host
