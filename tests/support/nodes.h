// Finding nodes by class where a test holds a parent.
#pragma once

#include "stage/Node.h"

namespace testsupport {

// The first direct child of `parent` of class T, or null.
template <class T>
T* childOf(stage::Node* parent) {
    if (!parent) return nullptr;
    for (auto* child : parent->getChildren())
        if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
}

}  // namespace testsupport
