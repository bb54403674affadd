// What the map-view input asks of the actors' combat: whether a place lies
// within an actor's attack range or within his use range for an object, and
// an attack on a target with his offensive object.
#pragma once

#include "objects/objects.h"

class Actor;

bool inAttackRange(const Actor* actor, const TilePoint& where);
bool inUseRange(const Actor* actor, const TilePoint& where, const GameObject* obj);
void attackTarget(Actor* actor, GameObject* target);
