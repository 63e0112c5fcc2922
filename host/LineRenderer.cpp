/*
 * Registers each line with its world as a drawable when attached.
 */
#include "host/LineRenderer.h"

#include "host/World.h"

namespace host {

void LineRenderer::onAttached() { world().addDrawable(this); }

}  // namespace host
