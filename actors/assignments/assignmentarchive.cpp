// Assignments in a saved actor record: the type word, then the start and end
// times and the type's fields in order, with nothing between them; a target
// as its own archive (type word and values), an object as its id.
#include "actors/assignments/assignment.h"

#include <cstring>

namespace {

const Assignment* assignmentOf(const Actor* a) {
    return (a->flags & actorFlagHasAssignment)
               ? reinterpret_cast<const Assignment*>(a->assignmentBuf)
               : nullptr;
}

// A target read into the assignment: of the kind the type keeps, and for
// the actor types an actor that exists other than the assigned one.
bool readTarget(TargetAssignment* as, ByteReader& in, bool ofActor) {
    Target t;
    if (!constructTarget(&t, in))
        return false;
    if (ofActor) {
        const Actor* target = actorAddress(static_cast<ObjectID>(t.value[0]));
        if (t.getType() != Target::specificActor || !target || target == as->getActor())
            return false;
    }
    as->setTarget(t);
    return true;
}

bool readFields(Assignment* as, ByteReader& in) {
    switch (as->getType()) {
        case patrolRouteAssignment: {
            auto* p = static_cast<PatrolRouteAssignment*>(as);
            p->routeNo = in.s16();
            p->startingWayPoint = in.s16();
            p->endingWayPoint = in.s16();
            p->routeFlags = in.u8();
            p->flags = in.u8();
            return true;
        }
        case stayNearLocationAssignment: {
            auto* s = static_cast<StayNearLocationAssignment*>(as);
            if (!readTarget(s, in, false))
                return false;
            s->range = in.s16();
            return true;
        }
        case stayNearActorAssignment: {
            auto* s = static_cast<StayNearActorAssignment*>(as);
            if (!readTarget(s, in, true))
                return false;
            s->range = in.s16();
            s->track = in.u8();
            return s->track <= 1;
        }
        case huntToKillAssignment: {
            auto* h = static_cast<HuntToKillAssignment*>(as);
            if (!readTarget(h, in, true))
                return false;
            h->flags = in.u8();
            return true;
        }
        case tetheredWanderAssignment: {
            auto* t = static_cast<TetheredWanderAssignment*>(as);
            t->minU = in.s16();
            t->minV = in.s16();
            t->maxU = in.s16();
            t->maxV = in.s16();
            return true;
        }
        case attendAssignment: {
            const ObjectID obj = in.u16();
            static_cast<AttendAssignment*>(as)->obj = obj;
            return obj == Nothing || isObjectOrActor(obj);
        }
        default:
            return false;
    }
}

}  // namespace

int32_t Assignment::archiveSize() const {
    auto targetSize = [this] {
        return targetArchiveSize(static_cast<const TargetAssignment*>(this)->target());
    };
    switch (getType()) {
        case patrolRouteAssignment:
        case tetheredWanderAssignment:
            return 12;
        case stayNearLocationAssignment:
            return 6 + targetSize();
        case stayNearActorAssignment:
            return 7 + targetSize();
        case huntToKillAssignment:
            return 5 + targetSize();
        default:
            return 6;
    }
}

int32_t assignmentArchiveSize(const Actor* a) {
    const Assignment* as = assignmentOf(a);
    return as ? 2 + as->archiveSize() : 0;
}

void writeAssignmentArchive(const Actor* a, ByteWriter& out) {
    const Assignment* as = assignmentOf(a);
    if (!as)
        return;
    out.u16(static_cast<uint16_t>(as->getType()));
    out.u16(as->startTime);
    out.u16(as->endTime);
    switch (as->getType()) {
        case patrolRouteAssignment: {
            auto* p = static_cast<const PatrolRouteAssignment*>(as);
            out.u16(static_cast<uint16_t>(p->routeNo));
            out.u16(static_cast<uint16_t>(p->startingWayPoint));
            out.u16(static_cast<uint16_t>(p->endingWayPoint));
            out.u8(p->routeFlags);
            out.u8(p->flags);
            break;
        }
        case stayNearLocationAssignment: {
            auto* s = static_cast<const StayNearLocationAssignment*>(as);
            writeTargetArchive(s->target(), out);
            out.u16(static_cast<uint16_t>(s->range));
            break;
        }
        case stayNearActorAssignment: {
            auto* s = static_cast<const StayNearActorAssignment*>(as);
            writeTargetArchive(s->target(), out);
            out.u16(static_cast<uint16_t>(s->range));
            out.u8(s->track);
            break;
        }
        case huntToKillAssignment: {
            auto* h = static_cast<const HuntToKillAssignment*>(as);
            writeTargetArchive(h->target(), out);
            out.u8(h->flags);
            break;
        }
        case tetheredWanderAssignment: {
            auto* t = static_cast<const TetheredWanderAssignment*>(as);
            out.u16(static_cast<uint16_t>(t->minU));
            out.u16(static_cast<uint16_t>(t->minV));
            out.u16(static_cast<uint16_t>(t->maxU));
            out.u16(static_cast<uint16_t>(t->maxV));
            break;
        }
        default:
            out.u16(static_cast<uint16_t>(static_cast<const AttendAssignment*>(as)->obj));
            break;
    }
}

// An unknown type, a bad target or a cut archive builds nothing; the actor is
// left without an assignment.
bool constructAssignment(Actor* a, ByteReader& in) {
    const int16_t type = in.s16();
    if (!in.ok() || type < 0 || type >= kAssignmentTypeCount)
        return false;
    a->flags |= actorFlagHasAssignment;
    auto* as = reinterpret_cast<Assignment*>(a->assignmentBuf);
    std::memset(a->assignmentBuf, 0, sizeof a->assignmentBuf);
    as->kind = static_cast<uint32_t>(type + 1);
    as->startTime = in.u16();
    as->endTime = in.u16();
    if (!readFields(as, in) || !in.ok()) {
        a->flags &= ~actorFlagHasAssignment;
        return false;
    }
    return true;
}
