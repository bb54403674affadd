// What the actor built-ins of scripts share: the receiving actor.
#pragma once

#include "actors/record/actor.h"

// The receiver of the call when it is an actor; null otherwise, and the
// built-in then does nothing and answers 0.
Actor* builtinActor();
