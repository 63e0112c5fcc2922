/*
 * Adds a control of 100 by 100 without a picture to the canvas; its SlotDrag component receives
 * the area's bounds.
 */
#include "controls/SlotDrag.h"
#include "scene/Controls.h"
#include "scene/UiBuild.h"

namespace scene {

void buildSlotDrag(host::World& world, ControlRefs& refs, host::Vec2 areaMin, host::Vec2 areaMax) {
  host::Object* ghost = makeControl(world, "slotGhost", refs.canvas, {{0, 1}, {}, {100, 100}});
  auto* drag = ghost->add<SlotDrag>();
  drag->areaMin = areaMin;
  drag->areaMax = areaMax;
}

}  // namespace scene
