// The bridge to the host activity.
//
// The game calls static methods of a host class by class, name and JNI-style
// signature through HostBridge, which forwards to the active backend: the
// default one (the headless recorder of engine/backends/headless registers
// itself as the default wherever it is linked in) unless a real host
// installed its own (engine/backends/jni when a Java VM loaded the
// library). The game never knows which one runs.
//
// The other way round, the game exports its native functions by name; the
// backend that receives the host's calls looks them up here.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace stage {

using HostArg = std::variant<int, bool, float, std::string>;

// How backends key what they remember of a host method.
inline std::string hostMethodKey(const std::string& className, const std::string& method,
                                 const std::string& signature) {
    return className + "#" + method + "#" + signature;
}

// One way of reaching the host's static methods.
class HostBackend {
public:
    virtual ~HostBackend() = default;
    // A missing method makes callVoid a no-op and callBool answer false.
    virtual void callVoid(const std::string& className, const std::string& method, const std::string& signature,
                          const std::vector<HostArg>& args) = 0;
    virtual bool callBool(const std::string& className, const std::string& method, const std::string& signature,
                          const std::vector<HostArg>& args) = 0;
};

class HostBridge {
public:
    static HostBridge& get();

    // Null puts the default back. The backend is not owned.
    void setBackend(HostBackend* backend);
    // What answers while no backend is set; with none, calls do nothing and
    // queries answer false. Not owned.
    void setDefaultBackend(HostBackend* backend);
    HostBackend& backend() const;

    void callVoid(const std::string& className, const std::string& method, const std::string& signature,
                  const std::vector<HostArg>& args = {}) {
        backend().callVoid(className, method, signature, args);
    }
    bool callBool(const std::string& className, const std::string& method, const std::string& signature,
                  const std::vector<HostArg>& args = {}) {
        return backend().callBool(className, method, signature, args);
    }

    // The game's exported native functions, by name. Exporting an empty
    // function withdraws the name. Safe from any thread.
    using Native = std::function<void(const std::vector<HostArg>&)>;
    void exportNative(const std::string& name, Native fn);
    // Queries answer on the caller's thread: they must be thread-safe.
    void exportQuery(const std::string& name, std::function<bool()> fn);
    // Forgets every native and query.
    void reset();

    // Queues the call onto the main thread, to run at the next frame. False
    // (and a log line) when no native has that name.
    bool invokeNative(const std::string& name, const std::vector<HostArg>& args = {});
    // Runs the call at once on the main thread; from any other thread it is
    // queued whole, the lookup and its log line included.
    void deliverNative(const std::string& name, const std::vector<HostArg>& args = {});
    // Answered at once. False, with `answer` false, when no query has that
    // name.
    bool queryNative(const std::string& name, bool& answer);

    // The thread the engine runs frames on; until set, no thread is it.
    void setMainThread(std::thread::id id);
    bool onMainThread() const;
    // Logs at once on the main thread (or before one is named), else queues
    // the line onto it as a host event.
    void logSafely(const std::string& line);

private:
    Native findNative(const std::string& name) const;
    void runNative(const std::string& name, const std::vector<HostArg>& args);
    std::atomic<HostBackend*> _backend{nullptr};
    std::atomic<HostBackend*> _default{nullptr};
    mutable std::mutex _mutex;  // the tables and the main thread id
    std::thread::id _mainThread;
    std::map<std::string, Native> _natives;
    std::map<std::string, std::function<bool()>> _queries;
};

}  // namespace stage
