#pragma once
#include <string>

namespace host {

class World;

/// Renders the world's current frame offscreen at world.screenWidth × screenHeight (a software
/// renderer on a surface, no window needed) and writes it as a PNG. False with a reason on
/// failure. An empty path draws the frame and writes nothing.
bool saveScreenshot(World& world, const std::string& pngPath, std::string& error);

/// The world alone (no controls over it), as the main camera sees it at `width` × `height`
/// pixels, written as a PNG: a picture of a scene for a list of saved ones.
bool saveWorldPicture(World& world, const std::string& pngPath, int width, int height,
                      std::string& error);

}  // namespace host
