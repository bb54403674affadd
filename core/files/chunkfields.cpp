#include "core/files/chunkfields.h"

namespace {

std::vector<ChunkField>* fieldLog = nullptr;
DeferredFieldChecks* openChecks = nullptr;

}  // namespace

const char* fieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Actor:
            return "actor";
        case FieldKind::ActorInPlay:
            return "actor in play";
        case FieldKind::Brother:
            return "brother";
        case FieldKind::Object:
            return "object";
        case FieldKind::Thing:
            return "object or actor";
        case FieldKind::Holder:
            return "holder";
        case FieldKind::Landing:
            return "landing";
        case FieldKind::World:
            return "world";
        case FieldKind::ActiveItem:
            return "active item";
        case FieldKind::AnyItem:
            return "any active item";
        case FieldKind::Thread:
            return "thread";
        case FieldKind::BandSlot:
            return "band slot";
        case FieldKind::TaskStackSlot:
            return "task stack slot";
        case FieldKind::TaskSlot:
            return "task slot";
        case FieldKind::MissionSlot:
            return "mission slot";
        case FieldKind::PlayerSlot:
            return "player slot";
        case FieldKind::ObjectSlot:
            return "object slot";
        case FieldKind::ActorSlot:
            return "actor slot";
        case FieldKind::Place:
            return "place";
        case FieldKind::Plain:
            return "plain";
    }
    return "?";
}

void setChunkFieldLog(std::vector<ChunkField>* log) {
    fieldLog = log;
}

void logChunkField(const ChunkField& field) {
    if (fieldLog)
        fieldLog->push_back(field);
}

bool chunkFieldLogSet() {
    return fieldLog != nullptr;
}

DeferredFieldChecks::DeferredFieldChecks() : outer_(openChecks) {
    openChecks = this;
}

DeferredFieldChecks::~DeferredFieldChecks() {
    openChecks = outer_;
}

DeferredFieldChecks* DeferredFieldChecks::open() {
    return openChecks;
}
