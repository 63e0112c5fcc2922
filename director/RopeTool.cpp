#include "director/RopeTool.h"

#include "host/physics/DistanceJoint.h"
#include "host/render/LineRenderer.h"
#include "host/physics/Rigidbody.h"
#include "host/core/World.h"
#include "director/display.h"

using host::Object;

void RopeTool::tap(display& d, Object* pressed) {
  if (!pressed) return;
  if (d.ropeMode == 1) tie(d, pressed);
  if (d.ropeMode == 2) cut(d, pressed);
}

void RopeTool::tie(display& d, Object* pressed) {
  Object* first = d.preesedInstRope1.get();  // destroyed counts as none
  if (!first) {
    d.preesedInstRope1 = pressed;
    return;
  }
  if (first == pressed) return;  // the same object again: the choice stands
  if (d.preesedInstRope2.get()) return;
  // An object carries at most one line: tying from a first end makes no rope.
  if (!first->get<host::LineRenderer>()) {
    d.preesedInstRope2 = pressed;
    makeRope(d, first, pressed);
  }
  d.preesedInstRope1 = nullptr;
  d.preesedInstRope2 = nullptr;
}

void RopeTool::makeRope(display& d, Object* first, Object* second) {
  first->world().recordForUndo("tying a rope");
  auto* joint = first->add<host::DistanceJoint>();
  joint->enableCollision = true;
  joint->maxDistanceOnly = true;
  joint->setConnectedBody(second->get<host::Rigidbody>());
  auto* line = first->add<host::LineRenderer>();
  line->sortingLayer = "ui";
  line->sortingOrder = kLineOrder;
  line->startWidth = line->endWidth = kLineWidth;
  line->startColor = line->endColor = host::Color{1, 1, 1, 1};
  line->material = d.lineMaterial;
  line->points = {first->position(), second->position()};
  d.ropeList.push_back(first);
  d.ropeList2.push_back(second);
}

// The joint and the line of a rope always sit on its first end. A first end whose second end
// was destroyed keeps that idle joint and may be tied again, so the joint to take is the one
// that leads to this rope's second end.
void RopeTool::removeRopePieces(Object* first, Object* second) {
  if (!first) return;
  host::World& w = first->world();
  for (auto* joint : first->getAll<host::DistanceJoint>()) {
    if (joint->connectedObject() != second) continue;
    joint->setConnectedBody(nullptr);  // let go now, the component goes at the end of the frame
    w.destroyComponent(joint);
  }
  if (auto* line = first->get<host::LineRenderer>()) {
    line->enabled = false;
    w.destroyComponent(line);
  }
}

void RopeTool::cut(display& d, Object* pressed) {
  bool recorded = false;  // one undo step for every rope the tap cuts
  for (size_t i = 0; i < d.ropeList.size();) {
    if (d.ropeList[i].get() != pressed && d.ropeList2[i].get() != pressed) {
      ++i;
      continue;
    }
    if (!recorded) pressed->world().recordForUndo("cutting a rope");
    recorded = true;
    removeRopePieces(d.ropeList[i].get(), d.ropeList2[i].get());
    d.ropeList.erase(d.ropeList.begin() + i);
    d.ropeList2.erase(d.ropeList2.begin() + i);
  }
}

void RopeTool::upkeep(display& d) {
  for (size_t i = 0; i < d.ropeList.size();) {
    Object* first = d.ropeList[i].get();
    Object* second = d.ropeList2[i].get();
    if (!first || !second) {
      // A surviving first end keeps its joint; only the line goes.
      if (first)
        if (auto* line = first->get<host::LineRenderer>()) {
          line->enabled = false;
          first->world().destroyComponent(line);
        }
      d.ropeList.erase(d.ropeList.begin() + i);
      d.ropeList2.erase(d.ropeList2.begin() + i);
      continue;  // the entry that moved into place i is examined too
    }
    if (auto* line = first->get<host::LineRenderer>())
      line->points = {first->position(), second->position()};
    ++i;
  }
}
