// Basic value types and the reference-counted object model of the engine.
//
// Every engine object is a Ref. Ownership follows the usual intrusive rules:
// `create` functions hand back an object whose single reference is queued on
// the deferred-release pool; the pool is drained at the end of every frame,
// so an object nobody retained by then is destroyed deterministically.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace stage {

struct Vec2 {
    float x = 0.f;
    float y = 0.f;
    Vec2() = default;
    Vec2(float ax, float ay) : x(ax), y(ay) {}
    Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Vec2& o) const { return !(*this == o); }
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(const Vec2& o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0.f;
    float height = 0.f;
    Size() = default;
    Size(float w, float h) : width(w), height(h) {}
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
};

struct Rect {
    Vec2 origin;
    Size size;
    Rect() = default;
    Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    float getMinX() const { return origin.x; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    // Edges count as inside, as touch tests on the border expect.
    bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
};

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    Color3B() = default;
    Color3B(uint8_t ar, uint8_t ag, uint8_t ab) : r(ar), g(ag), b(ab) {}
    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Color3B& o) const { return !(*this == o); }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    Color4B() = default;
    Color4B(uint8_t ar, uint8_t ag, uint8_t ab, uint8_t aa) : r(ar), g(ag), b(ab), a(aa) {}
    bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};

struct Color4F {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    Color4F() = default;
    Color4F(float ar, float ag, float ab, float aa) : r(ar), g(ag), b(ab), a(aa) {}
};

// Where text sits in its box: Start is the left (or the top).
enum class TextAlign { Start, Centre, End };

class Ref {
public:
    virtual ~Ref();
    void retain();
    // Destroys the object when the count reaches zero.
    void release();
    // Queues one release for the end of the current frame.
    Ref* autorelease();
    unsigned getReferenceCount() const { return _refCount; }

protected:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

private:
    unsigned _refCount = 1;
};

// The deferred-release pool. The run loop drains it after every frame.
class ReleasePool {
public:
    static ReleasePool& get();
    void add(Ref* object);
    // Releases everything queued, including objects queued while draining.
    void drain();
    size_t pending() const { return _objects.size(); }
    bool contains(const Ref* object) const;

private:
    std::vector<Ref*> _objects;
};

// A vector that holds one reference to each element.
template <class T>
class RefList {
public:
    RefList() = default;
    RefList(const RefList& o) : _items(o._items) {
        for (auto* p : _items) p->retain();
    }
    RefList& operator=(const RefList& o) {
        if (this != &o) {
            for (auto* p : o._items) p->retain();
            clear();
            _items = o._items;
        }
        return *this;
    }
    ~RefList() { clear(); }

    void pushBack(T* item) {
        item->retain();
        _items.push_back(item);
    }
    void popBack() {
        if (_items.empty()) return;
        T* last = _items.back();
        _items.pop_back();
        last->release();
    }
    void eraseObject(T* item) {
        for (auto it = _items.begin(); it != _items.end(); ++it) {
            if (*it == item) {
                _items.erase(it);
                item->release();
                return;
            }
        }
    }
    void clear() {
        auto items = std::move(_items);
        _items.clear();
        for (auto* p : items) p->release();
    }
    bool contains(const T* item) const {
        for (auto* p : _items)
            if (p == item) return true;
        return false;
    }
    T* at(size_t i) const { return _items.at(i); }
    T* back() const { return _items.empty() ? nullptr : _items.back(); }
    size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    typename std::vector<T*>::const_iterator begin() const { return _items.begin(); }
    typename std::vector<T*>::const_iterator end() const { return _items.end(); }

private:
    std::vector<T*> _items;
};

// The `create` pattern: allocate, run init with the arguments, queue the
// single reference for deferred release; delete and give null on failure.
template <class T, class... Args>
T* makeObject(Args&&... args) {
    T* object = new T();
    if (object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace stage
