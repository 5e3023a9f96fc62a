// One counted reference to an engine object: taken on construction and copy,
// given back on destruction. The one way to keep a node alive across a
// callback that may remove it, or to own one that no parent holds.
#pragma once

#include <utility>
#include <vector>

#include "stage/Base.h"

namespace stage {

template <class T>
class RefPtr {
public:
    RefPtr() = default;
    explicit RefPtr(T* object) : _object(object) {
        if (_object) _object->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o._object) {}
    RefPtr(RefPtr&& o) noexcept : _object(std::exchange(o._object, nullptr)) {}
    // The new reference is taken before the old one is given back.
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(_object, o._object);
        return *this;
    }
    ~RefPtr() {
        if (_object) _object->release();
    }

    void reset(T* object = nullptr) { *this = RefPtr(object); }
    T* get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    operator T*() const { return _object; }

private:
    T* _object = nullptr;
};

// Holds each of a list of objects while callbacks run on them; any of the
// callbacks may take one out of the list.
template <class T>
std::vector<RefPtr<T>> holdEach(const std::vector<T*>& objects) {
    return std::vector<RefPtr<T>>(objects.begin(), objects.end());
}

}  // namespace stage
