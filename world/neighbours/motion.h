// What the world uses of the motions, which provide it: the motion tasks'
// step and pause, an actor's wait, and the map view's input that starts
// walks.
#pragma once

#include "objects/store/objects.h"

struct gEvent;

// One step of every motion task; the pause of the interruptable ones; an
// actor standing still for a few frames.
void updateMotionTasks();
void pauseInterruptableMotions();
void resumeInterruptableMotions();
void startWaitMotion(GameObject* actor);

// Map-view input: the map view panel's events; the pick under the pointer
// once a world step; a walk started when its delay ran out, or searched
// when a quick click's straight walk ended short of its place; the end of
// an automatic walk (the space key).
void mapViewMouse(gEvent& event);
void updatePointerPick();
void serveDeferredWalk();
void cancelAutoWalk();
