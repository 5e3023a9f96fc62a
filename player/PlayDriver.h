// Starts the real game headless and drives it: steps the clock, touches at
// design coordinates or on named nodes, tilts, sends the app to the
// background and back, and reads what the game logged, played and asked of
// the host. Used by the game tests and by the player.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "stage/Audio.h"
#include "stage/Base.h"
#include "headless/HeadlessHost.h"
#include "stage/Canvas.h"
#include "stage/Host.h"

namespace stage {
class Node;
class PixelCanvas;
class Renderer;
}  // namespace stage

struct DriverOptions {
    // Where saves go; a fresh temporary folder when empty.
    std::string writableDir;
    // Engine language code (9 is Japanese).
    int language = 0;
    // Seeded random source when set; the system's otherwise.
    std::optional<uint64_t> seed;
    std::string packageRoot = PACKAGE_ROOT;
    // Echo every trace line to standard error as it happens.
    bool echoTrace = false;
    // Where every trace line is written as it happens (the player's trace
    // file); not owned.
    std::ostream* traceStream = nullptr;
    // Keep about this many of the latest trace lines (0: all), for long runs.
    size_t traceLimit = 0;
    // What the driver keeps of what the game logged, played and traced.
    // Whatever is kept, the trace streams out as it happens through
    // `traceStream`, `echoTrace` and `onTrace`.
    enum class Records {
        // Everything, for the tests that read log(), sounds() and trace().
        All,
        // What a script's checks read, which does not grow frame by frame:
        // each distinct log line once (for logContains; log() stays empty),
        // the music and effects played (sounds()).
        ForScripts,
        // Nothing per event, for runs of any length: log() and sounds() stay
        // empty and logContains() is false.
        None,
    };
    // Unless All, trace() holds the latest `traceLimit` lines (1000 when 0)
    // and the recording host forgets its calls each frame.
    Records records = Records::All;
};

class PlayDriver {
public:
    explicit PlayDriver(DriverOptions options = DriverOptions());
    ~PlayDriver();

    // Resets the process-wide state, then runs the library's entry and its
    // launch, exactly as the host would.
    void start();

    // Clock.
    void stepFrames(int frames);
    void wait(double seconds);
    double now() const;

    // Raw touches in design coordinates.
    void press(float x, float y);
    void move(float x, float y);
    void lift(float x, float y);
    void cancelTouch();
    void tap(float x, float y);
    // Press, move in steps over `seconds`, lift.
    void drag(float x1, float y1, float x2, float y2, double seconds = 0.2);

    // Node lookup by path: names joined by "/", each segment matched breadth
    // first among the descendants of the node before it (a number matches a
    // tag when no descendant has that name). Starts at `lookupRoot` unless
    // the path starts with "/", which starts at the running root layer.
    stage::Node* find(const std::string& path, std::string* why = nullptr) const;
    // Why a tap at the node's centre would not reach it; "" when it would.
    std::string whyNotTappable(stage::Node* node) const;
    // Taps the node's centre. Returns "" on success, else what went wrong
    // (missing, hidden, covered by something else).
    std::string tapPath(const std::string& path);
    // The same for a node already found.
    std::string tapNode(stage::Node* node);
    // Breadth first below `from` (not `from` itself): shallowest first, in child order.
    static stage::Node* findBelow(stage::Node* from, const std::function<bool(stage::Node*)>& match);
    // A readable name for a node: its class, name and tag.
    static std::string describe(const stage::Node* node);
    // Steps until the node exists, is visible and would receive a tap.
    std::string waitUntil(const std::string& path, double timeoutSeconds);

    // Accelerometer: x in g, held for `seconds` (one reading a frame).
    void tilt(double x, double seconds);

    void background();
    void foreground();

    // The current frame drawn offscreen at the design size (640 x 1136), as
    // a window shows it; nothing is opened. `atDesign(x, y)` probes it.
    // Empty when the drawing backend cannot be loaded.
    stage::Image snapshot();
    // The same frame written as a PNG; "" on success, else what failed.
    std::string saveSnapshot(const std::string& path);

    // What the game did.
    const std::vector<std::string>& log() const;
    bool logContains(const std::string& text) const;
    const std::vector<stage::Audio::Event>& sounds() const;
    // Whether a sound event started music or an effect (what "expect sound"
    // looks for, and all a script's run keeps of the sounds).
    static bool isPlay(const stage::Audio::Event& e) { return e.what == "playEffect" || e.what == "playMusic"; }
    const std::vector<stage::HostCall>& hostCalls() const;
    const std::vector<std::string>& trace() const { return _trace; }
    // Changes what is kept from now on (see DriverOptions::Records); what
    // the new setting would not keep is forgotten.
    void setRecords(DriverOptions::Records records);
    // Lines ever traced, also those no longer kept.
    unsigned long traceTotal() const { return _traceTotal; }
    const std::string& writableDir() const { return _options.writableDir; }

    // Where relative paths start; the running root layer by default. The
    // game side may point it at the game scene's top view.
    std::function<stage::Node*()> lookupRoot;
    // Extra per-frame observer (the game adds views pushed and popped).
    std::function<void(PlayDriver&)> onFrame;
    // Called after every frame the driver steps, after `onFrame`: a window
    // shows the frame here.
    std::function<void()> onShow;
    // Hears every trace line as it is traced, kept or not.
    std::function<void(const std::string&)> onTrace;

    void addTrace(const std::string& what);

private:
    void connectTrace();
    void observeFrame();
    // How many of the latest trace lines stay (0: all).
    size_t traceKept() const;

    DriverOptions _options;
    bool _ownsWritable = false;
    std::vector<std::string> _trace;
    // Records::ForScripts: distinct log lines, and the music and effects played.
    std::unordered_set<std::string> _logSeen;
    std::vector<stage::Audio::Event> _played;
    unsigned long _traceTotal = 0;
    const void* _lastScene = nullptr;
    bool _touching = false;
    stage::Vec2 _touchAt;
    std::unique_ptr<stage::PixelCanvas> _canvas;
    std::unique_ptr<stage::Renderer> _renderer;
};

// Formats the virtual time the way the trace shows it.
std::string formatTime(double seconds);
