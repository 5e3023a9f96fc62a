// The engine log and a non-fatal assertion, both captured for tests.
//
// Safe from any thread. The sink is called on the thread that logged, never
// under the log's lock, so it may log itself.
#pragma once

#include <atomic>
#include <cstdarg>
#include <functional>
#include <memory>
#include <mutex>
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
    using Sink = std::function<void(const std::string&)>;

    static LogCapture& get();
    // The kept lines. The reference is for single-threaded callers; while
    // other threads log, read `snapshot` instead.
    const std::vector<std::string>& lines() const { return _lines; }
    std::vector<std::string> snapshot() const;
    void clear();
    bool contains(const std::string& text) const;
    // Also print each line to standard error.
    void setEcho(bool echo) { _echo = echo; }
    // Whether lines() keeps what is logged (on by default, for tests). A
    // host that runs for days turns it off and reads the sink instead, or
    // the kept lines would grow without end.
    void setKeep(bool keep);
    // Extra observer (the player's trace). Lines the sink logs itself are
    // captured but not handed back to it, unless `setRedeliver` is on. The
    // sink runs on the thread that logs and outside the lock, so a call on
    // another thread may still be running in the old sink when this returns:
    // what a sink captures must outlive every thread that may log.
    void setSink(Sink sink);
    // Lines the sink logs while it runs are handed to it once it has
    // returned, in order. Lines it logs while handling those are not: a
    // sink that logs every line it gets would otherwise never stop.
    void setRedeliver(bool redeliver) { _redeliver = redeliver; }
    void add(const std::string& line);
    // Hands a line to the sink alone (neither kept nor echoed), as add
    // does: for a sink that passes lines on later, from another thread.
    void handToSink(const std::string& line);

private:
    void toSink(const std::shared_ptr<const Sink>& sink, const std::string& line);
    mutable std::mutex _mutex;  // the kept lines and the sink
    std::vector<std::string> _lines;
    std::atomic<bool> _echo{false};
    bool _keep = true;
    std::atomic<bool> _redeliver{false};
    std::shared_ptr<const Sink> _sink;
};

enum class Language { English = 0, Chinese = 1, French = 2, Italian = 3, German = 4, Spanish = 5, Dutch = 6, Russian = 7, Korean = 8, Japanese = 9 };
Language getCurrentLanguage();
void setCurrentLanguage(Language language);

}  // namespace stage
