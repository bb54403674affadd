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

constexpr const char* kConsumed =
    "bufferPtr == &( (uint8 *)archiveBuffer )[ saveGame.getChunkSize() ]";

// A sensor as it is saved.
struct SavedSensor {
    int16_t checkCtr = 0;
    int16_t type = 0;
    StoredID owner{Nothing};
    int16_t id = 0;
    int16_t range = 0;
    int16_t datum = 0;
};

SavedSensor savedSensor(Sensor& sensor) {
    return {sensor.checkCtr(), sensor.type,  StoredID(sensor.owner),
            sensor.id,         sensor.range, sensor.datum};
}

// Count, type, owner, id and range; then the datum of every type but the
// protagonist sensor.
void describe(ChunkIO& io, SavedSensor& s) {
    io.field(s.checkCtr);
    io.field(s.type);
    s.owner = io.ref(FieldKind::Thing, s.owner);
    io.field(s.id);
    io.field(s.range);
    // The sought actor or object is an id; the other types seek a number.
    if (s.type == Sensor::specificActor)
        s.datum = io.ref(FieldKind::Actor, s.datum);
    else if (s.type == Sensor::specificObject)
        s.datum = io.ref(FieldKind::Thing, s.datum);
    else if (s.type != Sensor::protagonist)
        io.field(s.datum);
}

void addSensorList(ChunkIO& io, ObjectID owner) {
    VERIFY_TEXT(io.ok() && isObjectOrActor(owner),
                "isObject( *bufferPtr ) || isActor( *bufferPtr )");
    // One list an owner: a second would hide the first from getSensorList.
    VERIFY(getSensorList(owner) == nullptr);
    VERIFY_TEXT(new SensorList(owner) != nullptr, "sensorList != NULL");
}

void addSensor(ChunkIO& io, const SavedSensor& s) {
    VERIFY_TEXT(io.ok(), kConsumed);
    VERIFY_TEXT(s.type >= Sensor::protagonist && s.type <= Sensor::event, "sensor != NULL");
    // A count below 1 would stop the periodic checks on a failed check.
    VERIFY_TEXT(s.checkCtr > 0, "checkCtr > 0");
    if (s.type == Sensor::specificActor)
        VERIFY_TEXT(isActor(ObjectID(s.datum)), "isActor( *bufferPtr )");
    // Checked here, so that its check cannot fail in play.
    if (s.type == Sensor::specificObject) {
        VERIFY_TEXT(ObjectID(s.datum) != Nothing, "soughtObjID != Nothing");
        VERIFY_TEXT(isObjectOrActor(ObjectID(s.datum)),
                    "isObject( soughtObjID ) || isActor( soughtObjID )");
    }
    SensorList* list = getSensorList(s.owner);
    VERIFY_TEXT(list != nullptr, "sensorList != NULL");
    Sensor* sensor = new Sensor(list->getObject(), s.id, s.range, Sensor::Type(s.type), s.datum);
    VERIFY_TEXT(sensor != nullptr, "sensor != NULL");
    sensor->checkCtr() = s.checkCtr;
    list->sensors.addTail(&sensor->link);
}

// The counts, the owners of the sensor lists, then the sensors, both in
// creation order. Reading makes the lists and sensors.
void describeSensors(ChunkIO& io) {
    auto lists = static_cast<int16_t>(sensorListCount());
    auto sensors = static_cast<int16_t>(sensorCount());
    io.field(lists);
    io.field(sensors);
    if (io.reading())
        VERIFY_TEXT(io.ok() && lists >= 0 && sensors >= 0, kConsumed);
    SensorList* list = io.reading() ? nullptr : firstSensorList();
    for (int16_t i = 0; i < lists; i++) {
        const ObjectID owner = io.ref(FieldKind::Thing, list ? list->owner : Nothing);
        if (io.reading())
            addSensorList(io, owner);
        else
            list = nextSensorList(list);
    }
    Sensor* sensor = io.reading() ? nullptr : firstSensor();
    for (int16_t i = 0; i < sensors; i++) {
        SavedSensor saved = sensor ? savedSensor(*sensor) : SavedSensor{};
        describe(io, saved);
        if (io.reading())
            addSensor(io, saved);
        else
            sensor = nextSensor(sensor);
    }
}

}  // namespace

void initSensors() {}

void saveSensors(SaveGameWriter& writer) {
    saveChunk(writer, chunkId("SENS"), "Unable to allocate sensor archive buffer", describeSensors);
}

// A chunk that fails is undone: the sensors read so far are removed. Every
// byte of it is a sensor's.
void loadSensors(SaveGameReader& saveGame) {
    ArchiveBuffer buffer(saveGame, ArchiveBuffer::kAnySize,
                         "Unable to allocate sensor archive buffer");
    ChunkReader in(buffer.reader(), saveGame.getChunkID());
    try {
        describeSensors(in);
        VERIFY_TEXT(in.remaining() == 0, kConsumed);
    } catch (...) {
        cleanupSensorLists();
        throw;
    }
}

void cleanupSensors() {
    cleanupSensorLists();
}
