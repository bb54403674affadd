// Start-up of the prototypes, the name list and the object sound table,
// which live for the whole run.
#include <new>

#include "core/errors/errors.h"
#include "core/resources/resources.h"
#include "core/services/objects.h"
#include "objects/neighbours/magic.h"
#include "objects/neighbours/script.h"
#include "objects/prototypes/protoload.h"
#include "objects/prototypes/protos.h"
#include "objects/store/names.h"

// Loads the object sound table, the name list and the object and actor prototypes, and frees them
// again. The sound table has its own init and cleanup pair; initPrototypes and cleanupPrototypes
// handle the rest. Prototypes are built in place in raw memory, and each count rises only after a
// construction, so cleanup destroys exactly those that were built. A failed load of the sound
// table or the prototypes is reported by throwing EngineError.
uint8_t* objectSoundFXTable = nullptr;
int32_t objectSoundFXEntries = 0;

namespace {

constexpr RES_ID kPrototypes = MAKE_ID('P', 'R', 'O', 0);

}  // namespace

void initObjectSoundFXTable() {
    ResourceContext* itemRes = nullptr;
    try {
        itemRes = dataResFile
                      ? dataResFile->openGroup(MAKE_ID('I', 'T', 'E', 'M'), "item resources")
                      : nullptr;
    } catch (const EngineError&) {
        // A failed open is turned into null, so that it ends in the same error as a missing
        // dataResFile.
        itemRes = nullptr;
    }
    if (!itemRes || !itemRes->valid()) {
        // A group that opened but is not valid must still be closed before the throw.
        if (itemRes)
            dataResFile->closeGroup(itemRes);
        throw EngineError("Error accessing item resource group.\n");
    }
    try {
        objectSoundFXTable = static_cast<uint8_t*>(
            readResourcePtr(itemRes, MAKE_ID('S', 'N', 'D', 'T'), "object sound effect table"));
        // Entries are 4 bytes each, so a resource of 400 bytes gives 100 entries. The size is read
        // while the group is still open.
        objectSoundFXEntries = itemRes->size(MAKE_ID('S', 'N', 'D', 'T')) / 4;
    } catch (const EngineError&) {
        dataResFile->closeGroup(itemRes);
        throw EngineError("Unable to load object sound effects table");
    }
    dataResFile->closeGroup(itemRes);
}

void cleanupObjectSoundFXTable() {
    if (objectSoundFXTable) {
        RMemFreePtr(objectSoundFXTable);
        objectSoundFXTable = nullptr;
    }
    // With the pointer null and the count zero, a second cleanup does nothing.
    objectSoundFXEntries = 0;
}

namespace {

void loadNameList() {
    nameList = listRes->load(MAKE_ID('N', 'A', 'M', 'E'), "name list", false, true);
    // A null list is accepted and leaves size and count at zero.
    nameListSize = nameList ? static_cast<uint32_t>(listRes->size(MAKE_ID('N', 'A', 'M', 'E'))) : 0;
    // The count is capped to fit int16_t: 200000 bytes would give 50000, which is stored as 32767
    // instead of wrapping to a negative number.
    nameCount = static_cast<int16_t>(nameListSize / 4 > 0x7FFF ? 0x7FFF : nameListSize / 4);
}

// The list goes back to the resource group that loaded it; names read
// after it asked for "Bad Name Index" instead of through a freed handle.
void releaseNameList() {
    if (listRes && nameList)
        listRes->release(nameList);
    nameList = nullptr;
    nameListSize = 0;
    nameCount = 0;
}

void loadObjectProtos() {
    RES_ID id = numberedId(kPrototypes, 0);
    int32_t n = listRes->size(id) / kProtoRecordSize;
    // The upper bound keeps the count and the indexes below within int16_t; an empty or too short
    // resource gives 0 and is refused.
    if (n < 1 || n > 0x7FFF)
        throw EngineError("Unable to load Object Prototypes");
    objectProtos = static_cast<uint8_t*>(
        RMemAllocPtr(n * kObjectProtoEntrySize, nullptr, "object prototypes"));
    if (!objectProtos || !listRes->seek(id))
        throw EngineError("Unable to load Object Prototypes");
    for (int32_t i = 0; i < n; i++) {
        uint8_t bytes[kProtoRecordSize];
        if (!listRes->read(bytes, kProtoRecordSize)) {
            // Once the seek has succeeded, each way out of the loop calls finishRead before it
            // leaves.
            listRes->finishRead();
            throw EngineError("Unable to load Object Prototypes");
        }
        ProtoRecord record;
        readProtoRecord(record, bytes);
        // A class the program lacks would stop the game at the first
        // activation of an object of this kind: the data file is at fault.
        if (!isRunnableScriptClass(record.script)) {
            listRes->finishRead();
            throw EngineError("Unable to load Object Prototypes");
        }
        // Slots are kObjectProtoEntrySize apart whatever class is built, so slot 3 starts at three
        // times that size.
        ProtoObj* proto = constructProto(objectProtos + i * kObjectProtoEntrySize, record);
        objectProtoCount = static_cast<int16_t>(i + 1);
        // The index of the class 8 prototype is kept, the last one winning if there are several.
        // Class 26 prototypes are registered under their lock type by a pointer into this array.
        if (record.classNumber == 8)
            enchantmentProto = static_cast<int16_t>(i);
        else if (record.classNumber == 26)
            registerSpellProto(proto, record.lockType);
    }
    listRes->finishRead();
}

void loadActorProtos() {
    RES_ID id = numberedId(kPrototypes, 1);
    int32_t m = listRes->size(id) / kActorProtoRecordSize;
    if (m < 1 || m > 0x7FFF)
        throw EngineError("Unable to load Actor Prototypes");
    actorProtos =
        static_cast<ActorProto*>(RMemAllocPtr(m * sizeof(ActorProto), nullptr, "actor prototypes"));
    if (!actorProtos || !listRes->seek(id))
        throw EngineError("Unable to load Actor Prototypes");
    for (int32_t i = 0; i < m; i++) {
        uint8_t bytes[kActorProtoRecordSize];
        if (!listRes->read(bytes, kActorProtoRecordSize)) {
            listRes->finishRead();
            throw EngineError("Unable to load Actor Prototypes");
        }
        ProtoRecord record;
        // An actor record begins with the common prototype layout; the bytes after
        // kProtoRecordSize go to the ActorProto constructor.
        readProtoRecord(record, bytes);
        if (!isRunnableScriptClass(record.script)) {
            listRes->finishRead();
            throw EngineError("Unable to load Actor Prototypes");
        }
        new (actorProtos + i) ActorProto(record, bytes + kProtoRecordSize);
        actorProtoCount = static_cast<int16_t>(i + 1);
    }
    listRes->finishRead();
}

}  // namespace

void initPrototypes() {
    loadNameList();
    loadObjectProtos();
    loadActorProtos();
}

void cleanupPrototypes() {
    // Spell prototypes are unregistered first, while the objects their pointers refer to still
    // exist.
    unregisterSpellProtos();
    // Placement new built these, so their destructors are called by hand before the memory is
    // freed.
    for (int16_t i = 0; i < actorProtoCount; i++)
        actorProtos[i].~ActorProto();
    RMemFreePtr(actorProtos);
    actorProtos = nullptr;
    actorProtoCount = 0;
    for (int16_t i = 0; i < objectProtoCount; i++)
        objectProto(i)->~ProtoObj();
    RMemFreePtr(objectProtos);
    objectProtos = nullptr;
    objectProtoCount = 0;
    enchantmentProto = -1;
    // The list is released through listRes, so this cleanup has to run before that group is
    // closed.
    releaseNameList();
}
