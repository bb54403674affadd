// The patrol routes' start-up and tear-down: every world's RTE resource of
// the PTRL group, read whole, with the offsets of its routes.
#include "actors/actorstate.h"
#include "actors/assignments/patrol.h"
#include "core/errors/errors.h"
#include "core/files/lebytes.h"
#include "core/memory/rmem.h"
#include "core/resources/resources.h"

PatrolRouteList* patrolRouteList = nullptr;
uint8_t** patrolRouteData = nullptr;

namespace {

constexpr RES_ID kRouteFamily = MAKE_ID('R', 'T', 'E', 0);
constexpr int32_t kWaypointSize = 6;
// The number of entries of both arrays.
int16_t routeWorlds = 0;

[[noreturn]] void badRouteData() {
    throw EngineError("Unable to load the patrol route data");
}

// The routes of one world's resource. Every count is checked against the
// resource's size, so that a bad count is a load failure and not a read past
// the data.
void readRoutes(ResourceContext* group, RES_ID id, PatrolRouteList& list, uint8_t*& data) {
    const int32_t size = group->size(id);
    if (size < 2)
        badRouteData();
    data = static_cast<uint8_t*>(RMemAllocPtr(size_t(size), nullptr, "patrol route data"));
    list.routeData = data;
    if (!data || !group->readResource(id, data, size))
        badRouteData();
    const auto routes = static_cast<int16_t>(getLE16(data));
    if (routes < 0)
        badRouteData();
    list.offsets = static_cast<int32_t*>(RMemAllocPtr(
        sizeof(int32_t) * size_t(routes > 0 ? routes : 1), nullptr, "patrol route offset array"));
    if (!list.offsets)
        throw EngineError("Cannot allocate patrol route list offset array.");
    int32_t offset = 2;
    for (int16_t r = 0; r < routes; r++) {
        if (offset + 2 > size)
            badRouteData();
        const auto waypoints = static_cast<int16_t>(getLE16(data + offset));
        if (waypoints < 0 || offset + 2 + kWaypointSize * int32_t(waypoints) > size)
            badRouteData();
        list.offsets[r] = offset;
        offset += 2 + kWaypointSize * waypoints;
    }
    list.routeCount = routes;
}

void readAllRoutes() {
    ResourceContext* group = nullptr;
    try {
        group = dataResFile ? dataResFile->openGroup(MAKE_ID('P', 'T', 'R', 'L'), "patrol routes")
                            : nullptr;
    } catch (const EngineError&) {
        group = nullptr;
    }
    if (!group || !group->valid()) {
        if (group)
            dataResFile->closeGroup(group);
        throw EngineError("Error accessing patrol route resource group.\n");
    }
    try {
        routeWorlds = worldCount > 0 ? worldCount : 0;
        const size_t worlds = size_t(routeWorlds > 0 ? routeWorlds : 1);
        patrolRouteList = static_cast<PatrolRouteList*>(
            RMemAllocPtrClear(sizeof(PatrolRouteList) * worlds, nullptr, "patrol route list"));
        if (!patrolRouteList)
            throw EngineError("Unable to allocate the patrol route list");
        patrolRouteData = static_cast<uint8_t**>(
            RMemAllocPtrClear(sizeof(uint8_t*) * worlds, nullptr, "patrol route data pointers"));
        if (!patrolRouteData)
            throw EngineError("Unable to allocate the patrol route data pointers");
        // A resource's number is one byte: worlds beyond have no routes.
        for (int16_t w = 0; w < routeWorlds && w <= 0xFF; w++) {
            const RES_ID id = numberedId(kRouteFamily, uint8_t(w));
            if (group->size(id) > 0)
                readRoutes(group, id, patrolRouteList[w], patrolRouteData[w]);
        }
    } catch (...) {
        dataResFile->closeGroup(group);
        throw;
    }
    dataResFile->closeGroup(group);
}

}  // namespace

const PatrolRouteList* patrolRoutesOf(int16_t mapNum) {
    if (!patrolRouteList || mapNum < 0 || mapNum >= routeWorlds)
        return nullptr;
    const PatrolRouteList& list = patrolRouteList[mapNum];
    return list.routeData ? &list : nullptr;
}

void initPatrolRoutes() {
    try {
        readAllRoutes();
    } catch (...) {
        cleanupPatrolRoutes();
        throw;
    }
}

void cleanupPatrolRoutes() {
    // The data pointer lives in both arrays; the list is freed from.
    for (int16_t w = 0; patrolRouteList && w < routeWorlds; w++) {
        RMemFreePtr(patrolRouteList[w].offsets);
        RMemFreePtr(patrolRouteList[w].routeData);
        patrolRouteList[w] = {};
        if (patrolRouteData)
            patrolRouteData[w] = nullptr;
    }
    RMemFreePtr(patrolRouteList);
    RMemFreePtr(patrolRouteData);
    patrolRouteList = nullptr;
    patrolRouteData = nullptr;
    routeWorlds = 0;
}
