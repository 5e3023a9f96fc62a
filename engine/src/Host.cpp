#include "stage/Host.h"

#include "stage/Engine.h"
#include "stage/Log.h"

namespace stage {

namespace {

std::string methodKey(const std::string& className, const std::string& method, const std::string& signature) {
    return className + "#" + method + "#" + signature;
}

}  // namespace

HostBridge& HostBridge::get() {
    static HostBridge instance;
    return instance;
}

void HostBridge::reset() {
    _defineAll = true;
    _defined.clear();
    _answers.clear();
    _calls.clear();
    _missed.clear();
    _natives.clear();
    _queries.clear();
}

bool HostBridge::hasMethod(const std::string& className, const std::string& method,
                           const std::string& signature) const {
    auto it = _defined.find(methodKey(className, method, signature));
    return it != _defined.end() ? it->second : _defineAll;
}

void HostBridge::record(const std::string& className, const std::string& method, const std::string& signature,
                        const std::vector<HostArg>& args) {
    _calls.push_back(HostCall{_clock ? _clock() : 0.0, className, method, signature, args});
    if (_sink) _sink(_calls.back());
}

void HostBridge::callVoid(const std::string& className, const std::string& method, const std::string& signature,
                          const std::vector<HostArg>& args) {
    if (!hasMethod(className, method, signature)) {
        // The real lookup fails silently; keep it out of the trace too.
        _missed.push_back(HostCall{_clock ? _clock() : 0.0, className, method, signature, args});
        return;
    }
    record(className, method, signature, args);
}

bool HostBridge::callBool(const std::string& className, const std::string& method, const std::string& signature,
                          const std::vector<HostArg>& args) {
    if (!hasMethod(className, method, signature)) {
        _missed.push_back(HostCall{_clock ? _clock() : 0.0, className, method, signature, args});
        return false;
    }
    record(className, method, signature, args);
    auto it = _answers.find(className + "#" + method);
    return it != _answers.end() && it->second;
}

void HostBridge::defineMethod(const std::string& className, const std::string& method,
                              const std::string& signature) {
    _defined[methodKey(className, method, signature)] = true;
}

void HostBridge::removeMethod(const std::string& className, const std::string& method,
                              const std::string& signature) {
    _defined[methodKey(className, method, signature)] = false;
}

void HostBridge::setBoolAnswer(const std::string& className, const std::string& method, bool answer) {
    _answers[className + "#" + method] = answer;
}

void HostBridge::exportNative(const std::string& name, Native fn) {
    if (fn)
        _natives[name] = std::move(fn);
    else
        _natives.erase(name);
}

bool HostBridge::invokeNative(const std::string& name, const std::vector<HostArg>& args) {
    auto it = _natives.find(name);
    if (it == _natives.end()) {
        log("host: no native function %s", name.c_str());
        return false;
    }
    // The host calls from its own thread; the game only runs between frames.
    Native fn = it->second;
    Engine::get().queueOnMainThread([fn, args] { fn(args); });
    return true;
}

bool HostBridge::queryNative(const std::string& name, bool& answer) {
    auto it = _queries.find(name);
    if (it == _queries.end()) {
        log("host: no native function %s", name.c_str());
        answer = false;
        return false;
    }
    answer = it->second();
    return true;
}

void HostBridge::exportQuery(const std::string& name, std::function<bool()> fn) {
    if (fn)
        _queries[name] = std::move(fn);
    else
        _queries.erase(name);
}

}  // namespace stage
