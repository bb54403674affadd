// The periodic sensor checks and the delivery of events, with the owner's
// reaction given: the game tells the owner's script (GameObject::senseObject
// and senseEvent); tests watch. An action may add and delete sensors, its own
// among them.
#pragma once

#include <cstdint>

#include "objects/updates/sensors.h"

using SenseAction = void (*)(GameObject* owner, int16_t sensorId, ObjectID sensed);
using SenseEventAction = void (*)(GameObject* owner, int16_t sensorId, const GameEvent& ev);

void checkSensors(SenseAction action);
// Once a world step: counts every sensor down and runs the checks that are
// due, telling the owners what they sensed.
void checkSensors();
void broadcastEventToSensors(const GameEvent& ev, SenseEventAction action);
