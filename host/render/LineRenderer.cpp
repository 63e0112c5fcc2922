/*
 * Registers a line with its world as a drawable once attached.
 */
#include "host/render/LineRenderer.h"

#include "host/core/World.h"

namespace host {

void LineRenderer::onAttached() { world().addDrawable(this); }

}  // namespace host
