/*
 * Formats log lines and failed soft assertions and passes them to one shared LogCapture, which can
 * keep them, echo them to stderr and hand them to a sink. The kept lines and the sink pointer are
 * guarded by a mutex, but the sink runs with that mutex released. A per-thread state notices when
 * a sink logs from inside its own call, so such lines are held or skipped instead of recursing.
 */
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
    // The first vsnprintf uses up args, so the second pass for a long line needs its own copy.
    va_list again;
    va_copy(again, args);
    const int needed = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    std::string line;
    if (needed < 0) {
        line = format;  // a broken format still leaves a trace
    } else if (static_cast<size_t>(needed) < sizeof small) {
        // The count leaves out the terminator: 511 characters still fit the 512-byte buffer, 512
        // take the branch below.
        line.assign(small, static_cast<size_t>(needed));
    } else {
        // One extra character for the terminator that vsnprintf writes; it is cut off again below.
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

namespace {

// Per thread: whether the sink runs on this thread, and the lines logged
// meanwhile that wait for it to return.
struct SinkState {
    bool inSink = false;
    bool redelivering = false;
    std::vector<std::string> held;
    size_t dropped = 0;
};
thread_local SinkState tSink;

// More than this many lines logged by one run of the sink are counted, not
// held.
constexpr size_t kMaxHeld = 1000;

// Being a destructor, the reset also runs when the sink throws, so this thread's next line reaches
// the sink again.
struct InSink {
    InSink() { tSink.inSink = true; }
    ~InSink() {
        tSink.inSink = false;
        tSink.redelivering = false;
        tSink.held.clear();
        tSink.dropped = 0;
    }
};

}  // namespace

std::vector<std::string> LogCapture::snapshot() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _lines;
}

void LogCapture::clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _lines.clear();
}

void LogCapture::setKeep(bool keep) {
    std::lock_guard<std::mutex> lock(_mutex);
    _keep = keep;
}

void LogCapture::setSink(Sink sink) {
    // An empty function becomes a null pointer, which toSink takes as having no sink.
    auto made = sink ? std::make_shared<const Sink>(std::move(sink)) : nullptr;
    std::lock_guard<std::mutex> lock(_mutex);
    _sink = std::move(made);
}

bool LogCapture::contains(const std::string& text) const {
    std::lock_guard<std::mutex> lock(_mutex);
    for (const auto& line : _lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

void LogCapture::add(const std::string& line) {
    std::shared_ptr<const Sink> sink;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (_keep) _lines.push_back(line);
        // The copied pointer keeps the sink alive if setSink replaces it meanwhile. Calling it
        // after unlocking lets the sink use snapshot() or log() without deadlock.
        sink = _sink;
    }
    if (_echo) std::fprintf(stderr, "%s\n", line.c_str());
    toSink(sink, line);
}

void LogCapture::handToSink(const std::string& line) {
    std::shared_ptr<const Sink> sink;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        sink = _sink;
    }
    toSink(sink, line);
}

void LogCapture::toSink(const std::shared_ptr<const Sink>& sink, const std::string& line) {
    if (!sink) return;
    if (tSink.inSink) {
        // A sink that logs itself would otherwise recurse without end.
        if (_redeliver && !tSink.redelivering) {
            if (tSink.held.size() < kMaxHeld)
                tSink.held.push_back(line);
            else
                ++tSink.dropped;
        }
        return;
    }
    // Made only past the nested-call return above: a guard in a nested call would wipe the outer
    // call's held lines.
    InSink guard;
    (*sink)(line);
    if (tSink.held.empty()) return;
    // Lines logged during redelivery are not held again, so there is one extra round at most. If
    // the sink logs 1005 lines, 1000 are redelivered, then a note counting 5.
    tSink.redelivering = true;
    std::vector<std::string> held;
    held.swap(tSink.held);
    if (tSink.dropped)
        held.push_back("log: " + std::to_string(tSink.dropped) + " more lines logged inside the log sink were dropped");
    for (const auto& later : held) (*sink)(later);
}

Language getCurrentLanguage() { return gLanguage; }

void setCurrentLanguage(Language language) { gLanguage = language; }

}  // namespace stage
