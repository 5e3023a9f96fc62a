// The bridge to the host activity, and the stand-in host that answers here.
//
// The game calls static methods of a host class by class, name and JNI-style
// signature. The stand-in records every call; methods it does not know do
// nothing, and a boolean query of an unknown method answers false. Tests tell
// it what boolean queries answer and which methods exist.
//
// A call to a missing method is not in calls() (nor in the sink): the real
// lookup fails silently. It is kept apart in missedCalls() for tests.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace stage {

using HostArg = std::variant<int, bool, float, std::string>;

struct HostCall {
    double time;
    std::string className;
    std::string method;
    std::string signature;
    std::vector<HostArg> args;
};

class HostBridge {
public:
    static HostBridge& get();
    // Forgets calls, answers, method settings, natives and queries; every
    // method defined again. The sink and clock stay.
    void reset();

    // Whether the host class has the method (by name and signature).
    bool hasMethod(const std::string& className, const std::string& method, const std::string& signature) const;
    void callVoid(const std::string& className, const std::string& method, const std::string& signature,
                  const std::vector<HostArg>& args = {});
    bool callBool(const std::string& className, const std::string& method, const std::string& signature,
                  const std::vector<HostArg>& args = {});

    // Stand-in configuration.
    void defineMethod(const std::string& className, const std::string& method, const std::string& signature);
    void removeMethod(const std::string& className, const std::string& method, const std::string& signature);
    // What a boolean method answers (false until set).
    void setBoolAnswer(const std::string& className, const std::string& method, bool answer);
    // By default every method is defined; turn that off to test missing ones.
    void setDefineAll(bool all) { _defineAll = all; }

    const std::vector<HostCall>& calls() const { return _calls; }
    void clearCalls() {
        _calls.clear();
        _missed.clear();
    }
    // Calls that found no method, in order.
    const std::vector<HostCall>& missedCalls() const { return _missed; }
    void setSink(std::function<void(const HostCall&)> sink) { _sink = std::move(sink); }
    void setClock(std::function<double()> clock) { _clock = std::move(clock); }

    // The game's exported native functions, by name, so the host (or a test)
    // can call them; calls are queued onto the main thread between frames.
    // Exporting an empty function withdraws the name.
    using Native = std::function<void(const std::vector<HostArg>&)>;
    void exportNative(const std::string& name, Native fn);
    // False (and a log line) when no native has that name.
    bool invokeNative(const std::string& name, const std::vector<HostArg>& args = {});
    // Same, but answered at once (a query such as "is this Japan?"). False,
    // with `answer` false, when no query has that name.
    bool queryNative(const std::string& name, bool& answer);
    void exportQuery(const std::string& name, std::function<bool()> fn);

private:
    void record(const std::string& className, const std::string& method, const std::string& signature,
                const std::vector<HostArg>& args);
    bool _defineAll = true;
    std::map<std::string, bool> _defined;  // key class#method#sig -> defined(true)/removed(false)
    std::map<std::string, bool> _answers;  // key class#method
    std::vector<HostCall> _calls;
    std::vector<HostCall> _missed;
    std::function<void(const HostCall&)> _sink;
    std::function<double()> _clock;
    std::map<std::string, Native> _natives;
    std::map<std::string, std::function<bool()>> _queries;
};

}  // namespace stage
