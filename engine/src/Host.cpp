/*
 * Passes calls between the game and the host it runs in. Outgoing calls go through whichever
 * backend is active; incoming ones look up, by name, functions the game has exported. Commands go
 * to the main thread, by way of the Engine queue where needed, while queries answer at once on the
 * asking thread. One mutex guards the name tables and the main thread id, and it is released
 * before an exported function runs.
 */
#include "stage/Host.h"

#include "stage/Engine.h"
#include "stage/Log.h"

namespace stage {

HostBridge& HostBridge::get() {
    static HostBridge instance;
    return instance;
}

namespace {

// Where calls go while no backend is set nor registered: nowhere.
class NoHost : public HostBackend {
public:
    void callVoid(const std::string&, const std::string&, const std::string&, const std::vector<HostArg>&) override {}
    bool callBool(const std::string&, const std::string&, const std::string&, const std::vector<HostArg>&) override {
        return false;
    }
};

}  // namespace

void HostBridge::setBackend(HostBackend* backend) { _backend = backend; }

void HostBridge::setDefaultBackend(HostBackend* backend) { _default = backend; }

// A backend set explicitly wins over the default one, and with neither a shared do-nothing object
// is returned, so callers need no null test.
HostBackend& HostBridge::backend() const {
    static NoHost none;
    HostBackend* active = _backend;
    if (!active) active = _default;
    return active ? *active : none;
}

void HostBridge::reset() {
    std::lock_guard<std::mutex> lock(_mutex);
    _natives.clear();
    _queries.clear();
}

void HostBridge::exportNative(const std::string& name, Native fn) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (fn)
        _natives[name] = std::move(fn);
    else
        _natives.erase(name);
}

void HostBridge::exportQuery(const std::string& name, std::function<bool()> fn) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (fn)
        _queries[name] = std::move(fn);
    else
        _queries.erase(name);
}

HostBridge::Native HostBridge::findNative(const std::string& name) const {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _natives.find(name);
    // Returned by copy, so the function runs with the lock released and may itself export or
    // remove names without a deadlock.
    return it != _natives.end() ? it->second : Native();
}

bool HostBridge::invokeNative(const std::string& name, const std::vector<HostArg>& args) {
    Native fn = findNative(name);
    if (!fn) {
        logSafely("host: no native function " + name);
        return false;
    }
    // The host calls from its own thread; the game only runs between frames.
    Engine::get().queueOnMainThread([fn, args] { fn(args); });
    // True means found and queued, not yet run; the queued copy still runs if the name is removed
    // meanwhile.
    return true;
}

void HostBridge::deliverNative(const std::string& name, const std::vector<HostArg>& args) {
    // Also taken while no main thread has been named. The name is looked up when the queued call
    // runs, so an export made in between counts.
    if (!onMainThread()) {
        // Nothing of the game, not even the log, is touched off the main thread.
        Engine::get().queueOnMainThread([this, name, args] { runNative(name, args); });
        return;
    }
    runNative(name, args);
}

void HostBridge::runNative(const std::string& name, const std::vector<HostArg>& args) {
    Native fn = findNative(name);
    if (!fn) {
        log("host: no native function %s", name.c_str());
        return;
    }
    fn(args);
}

bool HostBridge::queryNative(const std::string& name, bool& answer) {
    std::function<bool()> fn;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        auto it = _queries.find(name);
        if (it != _queries.end()) fn = it->second;
    }
    if (!fn) {
        logSafely("host: no native function " + name);
        answer = false;
        return false;
    }
    answer = fn();
    return true;
}

void HostBridge::setMainThread(std::thread::id id) {
    std::lock_guard<std::mutex> lock(_mutex);
    _mainThread = id;
}

bool HostBridge::onMainThread() const {
    std::lock_guard<std::mutex> lock(_mutex);
    // A default-constructed id belongs to no thread and means "not named yet"; that counts as off
    // the main thread here, but as direct in logSafely.
    return _mainThread != std::thread::id() && _mainThread == std::this_thread::get_id();
}

void HostBridge::logSafely(const std::string& line) {
    // Until a host names the main thread, everything runs on the one thread.
    bool direct;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        direct = _mainThread == std::thread::id() || _mainThread == std::this_thread::get_id();
    }
    if (direct)
        log("%s", line.c_str());
    else
        Engine::get().queueHostEvent([line] { log("%s", line.c_str()); });
}

}  // namespace stage
