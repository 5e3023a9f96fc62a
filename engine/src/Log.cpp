#include "stage/Log.h"

#include <atomic>
#include <cstdio>

namespace stage {

namespace {
// The host may ask for the language from any thread.
std::atomic<Language> gLanguage{Language::English};
}

void log(const char* format, ...) {
    char small[512];
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int needed = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    std::string line;
    if (needed < 0) {
        line = format;  // a broken format still leaves a trace
    } else if (static_cast<size_t>(needed) < sizeof small) {
        line.assign(small, static_cast<size_t>(needed));
    } else {
        line.resize(static_cast<size_t>(needed) + 1);
        std::vsnprintf(&line[0], line.size(), format, again);
        line.resize(static_cast<size_t>(needed));
    }
    va_end(again);
    LogCapture::get().add(line);
}

void softAssert(bool condition, const std::string& message) {
    if (!condition) LogCapture::get().add("Assert failed: " + message);
}

LogCapture& LogCapture::get() {
    static LogCapture instance;
    return instance;
}

bool LogCapture::contains(const std::string& text) const {
    for (const auto& line : _lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

void LogCapture::add(const std::string& line) {
    if (_keep) _lines.push_back(line);
    if (_echo) std::fprintf(stderr, "%s\n", line.c_str());
    // A sink that logs itself would otherwise recurse without end.
    if (_sink && !_inSink) {
        _inSink = true;
        _sink(line);
        _inSink = false;
    }
}

Language getCurrentLanguage() { return gLanguage; }

void setCurrentLanguage(Language language) { gLanguage = language; }

}  // namespace stage
