// Assignments in a saved actor record: the type word, then the start and end
// times and the type's fields in order, with nothing between them; a target
// as its own archive (type word and values), an object as its id. The
// records are packed, so their fields go by value.
#include <cstring>

#include "actors/assignments/assignment.h"
#include "core/files/chunkio.h"

namespace {

// The target kept in the assignment; for the actor types, one read back must
// name an actor that exists other than the assigned one.
void describeTarget(ChunkIO& io, TargetAssignment* as, bool ofActor) {
    Target t = as->target();
    describe(io, t, as->getActor()->thisID());
    if (!io.reading())
        return;
    if (ofActor) {
        const Actor* target = actorAddress(static_cast<ObjectID>(t.value[0]));
        io.require(t.getType() == Target::specificActor && target && target != as->getActor());
    }
    as->setTarget(t);
}

void describeFields(ChunkIO& io, Assignment* as) {
    switch (as->getType()) {
        case patrolRouteAssignment: {
            auto* p = static_cast<PatrolRouteAssignment*>(as);
            p->routeNo = io.value(p->routeNo);
            p->startingWayPoint = io.value(p->startingWayPoint);
            p->endingWayPoint = io.value(p->endingWayPoint);
            p->routeFlags = io.value(p->routeFlags);
            p->flags = io.value(p->flags);
            break;
        }
        case stayNearLocationAssignment: {
            auto* s = static_cast<StayNearLocationAssignment*>(as);
            describeTarget(io, s, false);
            s->range = io.value(s->range);
            break;
        }
        case stayNearActorAssignment: {
            auto* s = static_cast<StayNearActorAssignment*>(as);
            describeTarget(io, s, true);
            s->range = io.value(s->range);
            s->track = io.value(s->track);
            io.require(s->track <= 1);
            break;
        }
        case huntToKillAssignment: {
            auto* h = static_cast<HuntToKillAssignment*>(as);
            describeTarget(io, h, true);
            h->flags = io.value(h->flags);
            break;
        }
        case tetheredWanderAssignment: {
            // The record is packed: its corners go through copies.
            auto* t = static_cast<TetheredWanderAssignment*>(as);
            int16_t minU = t->minU, minV = t->minV, maxU = t->maxU, maxV = t->maxV;
            io.rectangle(minU, minV, maxU, maxV, as->getActor()->thisID());
            t->minU = minU;
            t->minV = minV;
            t->maxU = maxU;
            t->maxV = maxV;
            break;
        }
        default: {
            // The objects are read after the actors: the attended one is
            // checked by its kind once the whole saved game is in.
            auto* at = static_cast<AttendAssignment*>(as);
            at->obj = io.refAs<uint16_t>(FieldKind::Thing, at->obj, 0u);
            break;
        }
    }
}

}  // namespace

void describeAssignment(ChunkIO& io, Actor& a) {
    auto* as = reinterpret_cast<Assignment*>(a.assignmentBuf);
    int16_t type = io.reading() ? int16_t{0} : as->getType();
    io.field(type);
    if (io.reading()) {
        io.require(io.ok() && type >= 0 && type < kAssignmentTypeCount);
        std::memset(a.assignmentBuf, 0, sizeof a.assignmentBuf);
        as->kind = static_cast<uint32_t>(type + 1);
    }
    as->startTime = io.value(as->startTime);
    as->endTime = io.value(as->endTime);
    describeFields(io, as);
    io.require(io.ok());
}
