// The stand-in host that answers when no real host is there: it records
// every call; methods it does not know do nothing, and a boolean query of an
// unknown method answers false. Tests tell it what boolean queries answer and
// which methods exist.
//
// A call to a missing method is not in calls() (nor in the sink): the real
// lookup fails silently. It is kept apart in missedCalls() for tests.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "stage/Host.h"

namespace stage {

struct HostCall {
    double time;
    std::string className;
    std::string method;
    std::string signature;
    std::vector<HostArg> args;
};

class HeadlessHost : public HostBackend {
public:
    static HeadlessHost& get();
    // Forgets calls, answers and method settings; every method defined
    // again. The sink and clock stay.
    void reset();

    // Whether the host class has the method (by name and signature).
    bool hasMethod(const std::string& className, const std::string& method, const std::string& signature) const;
    void callVoid(const std::string& className, const std::string& method, const std::string& signature,
                  const std::vector<HostArg>& args = {}) override;
    bool callBool(const std::string& className, const std::string& method, const std::string& signature,
                  const std::vector<HostArg>& args = {}) override;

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
};

}  // namespace stage
