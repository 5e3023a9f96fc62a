// The engine log and a non-fatal assertion, both captured for tests.
#pragma once

#include <cstdarg>
#include <functional>
#include <string>
#include <vector>

namespace stage {

// printf-style, any length; one entry per call.
void log(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;
// Logs "Assert failed: <message>" when the condition is false; never stops.
void softAssert(bool condition, const std::string& message);

class LogCapture {
public:
    static LogCapture& get();
    const std::vector<std::string>& lines() const { return _lines; }
    void clear() { _lines.clear(); }
    bool contains(const std::string& text) const;
    // Also print each line to standard error.
    void setEcho(bool echo) { _echo = echo; }
    // Whether lines() keeps what is logged (on by default, for tests). A
    // host that runs for days turns it off and reads the sink instead, or
    // the kept lines would grow without end.
    void setKeep(bool keep) { _keep = keep; }
    // Extra observer (the player's trace). Lines the sink logs itself are
    // captured but not handed back to it.
    void setSink(std::function<void(const std::string&)> sink) { _sink = std::move(sink); }
    void add(const std::string& line);

private:
    std::vector<std::string> _lines;
    bool _echo = false;
    bool _keep = true;
    bool _inSink = false;
    std::function<void(const std::string&)> _sink;
};

enum class Language { English = 0, Chinese = 1, French = 2, Italian = 3, German = 4, Spanish = 5, Dutch = 6, Russian = 7, Korean = 8, Japanese = 9 };
Language getCurrentLanguage();
void setCurrentLanguage(Language language);

}  // namespace stage
