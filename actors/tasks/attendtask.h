// The attend task: an actor keeps turned toward an object, for an attend
// assignment or a band member facing its leader. It never ends by itself.
#pragma once

#include "actors/tasks/task.h"

class AttendTask : public Task {
public:
    AttendTask(TaskStack* s, GameObject* object) : Task(s), obj(object) {}
    explicit AttendTask(ByteReader& in) : Task(in), objID_(in.u16()) {}

    bool fixup() override;
    int32_t archiveSize() const override { return Task::archiveSize() + 2; }
    void writeArchive(ByteWriter& out) const override;
    int16_t getType() const override { return attendTask; }
    // Ends a turn under way.
    void abortTask() override;
    TaskResult evaluate() override { return taskNotDone; }
    // Turns the actor toward the object unless it faces it or turns already.
    TaskResult update() override;
    bool operator==(const Task& other) const override;

    GameObject* obj;  // null: none

private:
    ObjectID objID_ = 0;
};

Task* loadAttendTask(int16_t id, ByteReader& in);
