// The sensors' part of the game state: nothing for a new game, chunk SENS,
// and the tear-down. The chunk holds the owners of the sensor lists, then
// every sensor with its count to its next check, both in creation order.
#include "actors/actorstate.h"
#include "core/errors/errors.h"
#include "core/files/archive.h"
#include "core/files/savefile.h"
#include "objects/updates/sensors.h"

// Failed checks here name the module of the sensors.
#undef VERIFY_MODULE
#define VERIFY_MODULE "sensor"

namespace {

// Count, type, owner, id and range; then the datum of every type but the
// protagonist sensor.
int32_t recordSize(const Sensor& sensor) {
    return 10 + (sensor.type == Sensor::protagonist ? 0 : 2);
}

constexpr const char* kConsumed =
    "bufferPtr == &( (uint8 *)archiveBuffer )[ saveGame.getChunkSize() ]";

void readSensors(ByteReader& in) {
    const int16_t lists = in.s16();
    const int16_t sensors = in.s16();
    VERIFY_TEXT(in.ok() && lists >= 0 && sensors >= 0, kConsumed);
    for (int16_t i = 0; i < lists; i++) {
        const ObjectID owner = in.u16();
        VERIFY_TEXT(in.ok() && isObjectOrActor(owner),
                    "isObject( *bufferPtr ) || isActor( *bufferPtr )");
        // One list an owner: a second would hide the first from getSensorList.
        VERIFY(getSensorList(owner) == nullptr);
        VERIFY_TEXT(new SensorList(owner) != nullptr, "sensorList != NULL");
    }
    for (int16_t i = 0; i < sensors; i++) {
        const int16_t checkCtr = in.s16();
        const int16_t type = in.s16();
        const ObjectID owner = in.u16();
        const int16_t id = in.s16();
        const int16_t range = in.s16();
        const int16_t datum = type == Sensor::protagonist ? 0 : in.s16();
        VERIFY_TEXT(in.ok(), kConsumed);
        VERIFY_TEXT(type >= Sensor::protagonist && type <= Sensor::event, "sensor != NULL");
        // A count below 1 would stop the periodic checks on a failed check.
        VERIFY(checkCtr > 0);
        if (type == Sensor::specificActor)
            VERIFY_TEXT(isActor(ObjectID(datum)), "isActor( *bufferPtr )");
        // Checked here, so that its check cannot fail in play.
        if (type == Sensor::specificObject) {
            VERIFY_TEXT(ObjectID(datum) != Nothing, "soughtObjID != Nothing");
            VERIFY_TEXT(isObjectOrActor(ObjectID(datum)),
                        "isObject( soughtObjID ) || isActor( soughtObjID )");
        }
        SensorList* list = getSensorList(owner);
        VERIFY_TEXT(list != nullptr, "sensorList != NULL");
        Sensor* sensor = new Sensor(list->getObject(), id, range, Sensor::Type(type), datum);
        VERIFY_TEXT(sensor != nullptr, "sensor != NULL");
        sensor->checkCtr() = checkCtr;
        list->sensors.addTail(&sensor->link);
    }
    VERIFY_TEXT(in.remaining() == 0, kConsumed);
}

}  // namespace

void initSensors() {}

void saveSensors(SaveGameWriter& writer) {
    int32_t size = 4 + 2 * sensorListCount();
    for (Sensor* sensor = firstSensor(); sensor; sensor = nextSensor(sensor))
        size += recordSize(*sensor);
    ArchiveBuffer buffer(uint32_t(size), "Unable to allocate sensor archive buffer");
    ByteWriter out = buffer.writer();
    out.u16(uint16_t(sensorListCount()));
    out.u16(uint16_t(sensorCount()));
    for (SensorList* list = firstSensorList(); list; list = nextSensorList(list))
        out.u16(list->owner);
    for (Sensor* sensor = firstSensor(); sensor; sensor = nextSensor(sensor)) {
        out.u16(uint16_t(sensor->checkCtr()));
        out.u16(uint16_t(sensor->type));
        out.u16(sensor->owner);
        out.u16(uint16_t(sensor->id));
        out.u16(uint16_t(sensor->range));
        if (sensor->type != Sensor::protagonist)
            out.u16(uint16_t(sensor->datum));
    }
    buffer.put(writer, chunkId("SENS"), out);
}

// A chunk that fails is undone: the sensors read so far are removed.
void loadSensors(SaveGameReader& saveGame) {
    ArchiveBuffer buffer(saveGame, ArchiveBuffer::kAnySize,
                         "Unable to allocate sensor archive buffer");
    ByteReader in = buffer.reader();
    try {
        readSensors(in);
    } catch (...) {
        cleanupSensorLists();
        throw;
    }
}

void cleanupSensors() {
    cleanupSensorLists();
}
