/*
 * Answers host calls from memory instead of passing them to a platform. Both call methods first
 * ask hasMethod: a known method goes through record into the call list and on to the sink, an
 * unknown one goes to the missed list. Linking this code in registers the single instance as the
 * bridge's default backend during static initialisation.
 */
#include "headless/HeadlessHost.h"

namespace stage {

HeadlessHost& HeadlessHost::get() {
    // Built on first use, so the registration below gets a complete object even during static
    // initialisation.
    static HeadlessHost instance;
    return instance;
}

namespace {

// Wherever the recorder is linked in, it answers while no real host is set.
struct RegisterAsDefault {
    RegisterAsDefault() { HostBridge::get().setDefaultBackend(&HeadlessHost::get()); }
} const registerAsDefault;

}  // namespace

void HeadlessHost::reset() {
    _defineAll = true;
    _defined.clear();
    _answers.clear();
    _calls.clear();
    _missed.clear();
}

bool HeadlessHost::hasMethod(const std::string& className, const std::string& method,
                             const std::string& signature) const {
    // An explicit entry wins over the default both ways: a removed method stays missing while
    // _defineAll is true, and a defined one exists while it is false.
    auto it = _defined.find(hostMethodKey(className, method, signature));
    return it != _defined.end() ? it->second : _defineAll;
}

void HeadlessHost::record(const std::string& className, const std::string& method, const std::string& signature,
                          const std::vector<HostArg>& args) {
    _calls.push_back(HostCall{_clock ? _clock() : 0.0, className, method, signature, args});
    // The call is already stored when the sink sees it. The reference points into the vector, so a
    // sink that needs the call later must copy it.
    if (_sink) _sink(_calls.back());
}

void HeadlessHost::callVoid(const std::string& className, const std::string& method, const std::string& signature,
                            const std::vector<HostArg>& args) {
    if (!hasMethod(className, method, signature)) {
        // The real lookup fails silently; keep it out of the trace too.
        _missed.push_back(HostCall{_clock ? _clock() : 0.0, className, method, signature, args});
        return;
    }
    record(className, method, signature, args);
}

bool HeadlessHost::callBool(const std::string& className, const std::string& method, const std::string& signature,
                            const std::vector<HostArg>& args) {
    if (!hasMethod(className, method, signature)) {
        _missed.push_back(HostCall{_clock ? _clock() : 0.0, className, method, signature, args});
        return false;
    }
    record(className, method, signature, args);
    // The key leaves out the signature, so overloads share one answer.
    auto it = _answers.find(className + "#" + method);
    return it != _answers.end() && it->second;
}

void HeadlessHost::defineMethod(const std::string& className, const std::string& method,
                                const std::string& signature) {
    _defined[hostMethodKey(className, method, signature)] = true;
}

void HeadlessHost::removeMethod(const std::string& className, const std::string& method,
                                const std::string& signature) {
    // Stores false instead of erasing, because an absent key would fall back to _defineAll.
    _defined[hostMethodKey(className, method, signature)] = false;
}

void HeadlessHost::setBoolAnswer(const std::string& className, const std::string& method, bool answer) {
    _answers[className + "#" + method] = answer;
}

}  // namespace stage
