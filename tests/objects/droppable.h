// A physical prototype for tests whose drops just move the object: to the
// location, or into the first free cell of the holder dropped on.
#pragma once

#include "objects/prototypes/protoclasses.h"

class DroppableProto : public PhysicalObjectProto {
public:
    using PhysicalObjectProto::PhysicalObjectProto;
    bool canDropAt(ObjectID, ObjectID, const Location&) override { return true; }
    bool dropAction(ObjectID dObj, ObjectID, const Location& loc, int16_t) override {
        GameObject::objectAddress(dObj)->move(loc);
        return true;
    }
    bool dropOnAction(ObjectID dObj, ObjectID, ObjectID target, int16_t) override {
        GameObject* o = GameObject::objectAddress(dObj);
        o->move({GameObject::findFreeCell(target, o), target});
        return true;
    }
};
