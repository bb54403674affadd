// Three actor prototypes of no particular kind for the fuzz targets' actor
// records to name, made once on the heap in use: every actor in play has a
// prototype, and the game reads it (an attack's range, a take's reach).
#pragma once

#include <cstdint>
#include <new>

#include "actors/record/actor.h"
#include "core/memory/rmem.h"
#include "objects/prototypes/protos.h"

inline void makeActorPrototypes() {
    if (actorProtos)
        return;
    actorProtos = static_cast<ActorProto*>(RMemAllocPtr(3 * sizeof(ActorProto), nullptr, "fuzz"));
    const uint8_t part[kActorPartSize] = {};
    for (int i = 0; i < 3; i++)
        new (actorProtos + i) ActorProto(ProtoRecord{}, part);
    actorProtoCount = 3;
}
