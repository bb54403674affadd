// The attend task: an actor keeps turned toward an object, for an attend
// assignment or a band member facing its leader. It never ends by itself.
#pragma once

#include "actors/tasks/task.h"

class AttendTask : public Task {
public:
    AttendTask(TaskStack* s, GameObject* object) : Task(s), obj(object) {}
    explicit AttendTask(FromArchive f) : Task(f), obj(nullptr) {}

    bool fixup() override;
    void describe(ChunkIO& io) override;
    int16_t getType() const override { return attendTask; }
    // Ends a turn under way.
    void abortTask() override;
    TaskResult evaluate() override { return taskNotDone; }
    // Turns the actor toward the object unless it faces it or turns already.
    TaskResult update() override;
    bool operator==(const Task& other) const override;
    void forget(ObjectID gone) override;

    GameObject* obj;  // null: none

private:
    StoredID objID_{Nothing};
};
