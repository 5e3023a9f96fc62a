#include "stage/Base.h"

#include <algorithm>

#include "stage/Log.h"

namespace stage {

Ref::~Ref() = default;

void Ref::retain() { ++_refCount; }

void Ref::release() {
    if (_refCount == 0) {
        // Already being destroyed or over-released: never delete twice.
        softAssert(false, "release of an object with no reference left");
        return;
    }
    if (--_refCount == 0) delete this;
}

Ref* Ref::autorelease() {
    ReleasePool::get().add(this);
    return this;
}

ReleasePool& ReleasePool::get() {
    // Never destroyed: objects still queued at exit stay reachable.
    static ReleasePool* pool = new ReleasePool();
    return *pool;
}

void ReleasePool::add(Ref* object) {
    if (object) _objects.push_back(object);
}

void ReleasePool::drain() {
    // Destructors may queue more objects; keep going until nothing is left.
    while (!_objects.empty()) {
        std::vector<Ref*> batch;
        batch.swap(_objects);
        for (Ref* object : batch) object->release();
    }
}

bool ReleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace stage
