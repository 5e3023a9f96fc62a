/*
 * Plays the game without a person: it launches a session, advances the engine frame by frame,
 * sends touches and tilts, and writes what happens to a timed trace. Stepping goes through
 * observeFrame(), which notes scene changes and calls the callbacks, while sinks on the log, audio
 * and host feed the trace in between. Nodes are looked up by path and checked for what would
 * really receive the touch before they are tapped. The records mode decides how much is kept for
 * later questions. The engine, log, audio and host are shared by the process, so start() resets
 * them and the destructor unhooks them.
 */
#include "PlayDriver.h"

#include <cxxabi.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>
#include <typeindex>
#include <unordered_map>

#include "GameProcess.h"
#include "stage/Backends.h"
#include "stage/Engine.h"
#include "stage/Entry.h"
#include "stage/Event.h"
#include "stage/Files.h"
#include "stage/Log.h"
#include "stage/Node.h"
#include "stage/Random.h"
#include "stage/Render.h"
#include "stage/Store.h"

namespace {

// Class names, demangled once per class.
const std::string& classNameOf(const std::type_info& type) {
    // References into the map stay valid when it grows, so the returned name can be held for as
    // long as the process runs.
    static std::unordered_map<std::type_index, std::string> names;
    auto known = names.find(type);
    if (known != names.end()) return known->second;
    int status = 0;
    const char* mangled = type.name();
    // __cxa_demangle returns memory from malloc, hence free as the deleter. If it fails, the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string text = status == 0 && name ? name.get() : mangled;
    if (text.rfind("stage::", 0) == 0) text = text.substr(7);
    return names.emplace(type, std::move(text)).first->second;
}

// Null is allowed and gives "nothing". The class is the object's real one, and name and tag appear
// only when set, as in: Button "close" (tag 5).
std::string describeNode(const stage::Node* node) {
    if (!node) return "nothing";
    std::string text = classNameOf(typeid(*node));
    if (!node->getName().empty()) text += " \"" + node->getName() + "\"";
    if (node->getTag() != stage::Node::INVALID_TAG) text += " (tag " + std::to_string(node->getTag()) + ")";
    return text;
}

// A node counts as its own ancestor here, because the walk starts at the node itself.
bool isAncestor(const stage::Node* ancestor, const stage::Node* node) {
    for (auto* n = node; n; n = n->getParent())
        if (n == ancestor) return true;
    return false;
}

std::string argText(const stage::HostArg& arg) {
    struct Visitor {
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        // A stream writes 0.5 as 0.5, where std::to_string would give 0.500000.
        std::string operator()(float v) const {
            std::ostringstream out;
            out << v;
            return out.str();
        }
        std::string operator()(const std::string& v) const { return "\"" + v + "\""; }
    };
    return std::visit(Visitor{}, arg);
}

// Empty parts are dropped, so "/a//b" gives a and b. The leading slash is lost here, which is why
// find() looks at it beforehand.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(path);
    while (std::getline(in, part, '/'))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// A minus sign counts only in front: "-5" is a number, "-" and "5-" are not.
bool isNumber(const std::string& text) {
    if (text.empty()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (!(std::isdigit(static_cast<unsigned char>(text[i])) || (i == 0 && text[i] == '-'))) return false;
    return text != "-";
}

}  // namespace

// Right-aligned in nine characters so that trace lines stay in columns: 1.5 becomes four spaces
// and "1.500".
std::string formatTime(double seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%9.3f", seconds);
    return buffer;
}

PlayDriver::PlayDriver(DriverOptions options) : _options(std::move(options)) {
    if (_options.writableDir.empty()) {
        auto base = std::filesystem::temp_directory_path() / "vanterhall-play-XXXXXX";
        std::string pattern = base.string();
        // mkdtemp creates the directory and writes its final name over the X's. Only then does the
        // driver own it and delete it at the end; a directory given in the options is left alone.
        if (mkdtemp(pattern.data())) {
            _options.writableDir = pattern;
            _ownsWritable = true;
        }
    }
    if (!_options.writableDir.empty() && _options.writableDir.back() != '/') _options.writableDir += '/';
    // What is logged before the game starts (a window's sound device) is
    // traced too.
    connectTrace();
}

PlayDriver::~PlayDriver() {
    // The renderer was built on a reference to the canvas, so it has to go first.
    _renderer.reset();
    _canvas.reset();
    // The sinks capture this driver; left in place, they would call into a destroyed object.
    stage::LogCapture::get().setSink(nullptr);
    stage::Audio::get().setSink(nullptr);
    stage::HeadlessHost::get().setSink(nullptr);
    // Keeping again, as the log and the recorder do by default.
    stage::LogCapture::get().setKeep(true);
    stage::Audio::get().setKeep(true);
    if (_ownsWritable) {
        std::error_code ignored;
        // The error_code form does not throw when something cannot be deleted, which matters in a
        // destructor.
        std::filesystem::remove_all(_options.writableDir, ignored);
    }
}

// How many trace lines to keep, with 0 for no limit. A limit set in the options wins in any mode.
size_t PlayDriver::traceKept() const {
    if (_options.traceLimit) return _options.traceLimit;
    return _options.records == DriverOptions::Records::All ? 0 : 1000;
}

void PlayDriver::setRecords(DriverOptions::Records records) {
    using Records = DriverOptions::Records;
    auto& log = stage::LogCapture::get();
    auto& audio = stage::Audio::get();
    if (_options.records == Records::All && records == Records::ForScripts) {
        // What a script could still ask about.
        for (const auto& line : log.lines()) _logSeen.insert(line);
        for (const auto& e : audio.events())
            if (PlayDriver::isPlay(e)) _played.push_back(e);
    }
    _options.records = records;
    log.setKeep(records == Records::All);
    audio.setKeep(records == Records::All);
    if (records == Records::All) return;
    log.clear();
    stage::HeadlessHost::get().clearCalls();
    if (records == Records::None) {
        // Swapping with an empty container gives the memory back, which clear() need not do.
        std::unordered_set<std::string>().swap(_logSeen);
        std::vector<stage::Audio::Event>().swap(_played);
    }
    // Cannot be 0 here, since the mode that keeps everything has already returned.
    const size_t limit = traceKept();
    if (_trace.size() > limit) _trace.erase(_trace.begin(), _trace.begin() + static_cast<long>(_trace.size() - limit));
}

void PlayDriver::addTrace(const std::string& what) {
    std::string line = formatTime(now()) + "  " + what;
    if (_options.echoTrace) std::fprintf(stderr, "%s\n", line.c_str());
    if (_options.traceStream) *_options.traceStream << line << '\n';
    // The callback sees the line before it is moved into the list; after the move it would be
    // empty.
    if (onTrace) onTrace(line);
    _trace.push_back(std::move(line));
    ++_traceTotal;
    const size_t limit = traceKept();
    // Trimming waits until twice the limit is reached, so the cost of shifting the vector is
    // spread out: with 1000, the oldest 1000 lines go when there are 2000. _traceTotal goes on
    // counting all lines.
    if (limit && _trace.size() >= 2 * limit)
        _trace.erase(_trace.begin(), _trace.begin() + static_cast<long>(_trace.size() - limit));
}

// Called from the constructor and again from start(), because the process reset in between also
// resets audio and host. Setting the hooks twice simply replaces them.
void PlayDriver::connectTrace() {
    auto clock = [] { return stage::Engine::get().getTime(); };
    stage::Audio::get().setClock(clock);
    stage::HeadlessHost::get().setClock(clock);
    stage::LogCapture::get().setSink([this](const std::string& line) {
        if (_options.records == DriverOptions::Records::ForScripts) _logSeen.insert(line);
        addTrace("log    " + line);
    });
    stage::Audio::get().setSink([this](const stage::Audio::Event& e) {
        if (_options.records == DriverOptions::Records::ForScripts && PlayDriver::isPlay(e)) _played.push_back(e);
        std::ostringstream out;
        out << "sound  " << e.what;
        if (!e.file.empty()) out << " " << e.file;
        if (e.what != "preload" && e.what != "stopMusic" && e.what != "pauseMusic" && e.what != "resumeMusic")
            out << " " << e.value;
        addTrace(out.str());
    });
    stage::HeadlessHost::get().setSink([this](const stage::HostCall& call) {
        std::string args;
        for (size_t i = 0; i < call.args.size(); ++i) args += (i ? ", " : "") + argText(call.args[i]);
        addTrace("host   " + call.method + "(" + args + ")");
    });
}

// Begins a new session on the same writable directory, which is what lets saved progress survive.
// The trace is not cleared, so a restarted game continues it.
void PlayDriver::start() {
    GameProcess::resetForTests();
    _logSeen.clear();
    _played.clear();
    // Applies the unchanged mode again, so that the recorders' keep flags match it after the
    // reset.
    setRecords(_options.records);
    // First, so that what setting up the files logs reaches the trace.
    connectTrace();

    // The generator is chosen before the launch, so that random draws made while the game starts
    // already follow the seed.
    if (_options.seed)
        stage::seedRandom(*_options.seed);
    else
        stage::useSystemRandom();

    // A new session may have other search paths.
    if (_canvas) _canvas->forgetPictures();

    stage::launchGame({_options.packageRoot, _options.writableDir, _options.language});
    // Traces the first scene without waiting for a frame to be stepped.
    observeFrame();
}

double PlayDriver::now() const { return stage::Engine::get().getTime(); }

void PlayDriver::observeFrame() {
    auto* scene = stage::Engine::get().getRunningScene();
    // The scene is named after its first child, its root layer. Comparing with the last one seen
    // writes a line only on a change.
    if (scene != _lastScene) {
        _lastScene = scene;
        std::string root = "none";
        if (scene && !scene->getChildren().empty()) root = describeNode(scene->getChildren().front());
        addTrace("scene  " + root);
    }
    // The recording host keeps every call; the trace has them already.
    if (_options.records != DriverOptions::Records::All) stage::HeadlessHost::get().clearCalls();
    if (onFrame) onFrame(*this);
    if (onShow) onShow();
}

void PlayDriver::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        stage::Engine::get().stepFrame();
        observeFrame();
    }
}

// Less than half a frame rounds to none, so very short waits do nothing.
void PlayDriver::wait(double seconds) {
    const double interval = stage::Engine::get().getAnimationInterval();
    // Rounded so that 0.1 s is exactly six frames at 1/60 s.
    stepFrames(static_cast<int>(std::llround(seconds / interval)));
}

// The position is remembered along with the touch, so that cancelTouch() can end it where it last
// was.
void PlayDriver::press(float x, float y) {
    _touching = true;
    _touchAt = stage::Vec2(x, y);
    stage::Engine::get().touchBegan(x, y);
}

void PlayDriver::move(float x, float y) {
    _touchAt = stage::Vec2(x, y);
    stage::Engine::get().touchMoved(x, y);
}

void PlayDriver::lift(float x, float y) {
    _touching = false;
    stage::Engine::get().touchEnded(x, y);
}

void PlayDriver::cancelTouch() {
    if (!_touching) return;
    _touching = false;
    stage::Engine::get().touchCancelled(_touchAt.x, _touchAt.y);
}

// No frame is stepped between press and lift.
void PlayDriver::tap(float x, float y) {
    press(x, y);
    lift(x, y);
}

void PlayDriver::drag(float x1, float y1, float x2, float y2, double seconds) {
    press(x1, y1);
    const double interval = stage::Engine::get().getAnimationInterval();
    // At least one frame, so a drag of zero seconds still moves once and the division below is by
    // a positive number.
    const int frames = std::max(1, static_cast<int>(std::llround(seconds / interval)));
    for (int i = 1; i <= frames; ++i) {
        // The last step has t = 1 and ends on the target. A drag from 0 to 100 over three frames
        // moves to about 33, 67 and 100.
        const float t = static_cast<float>(i) / frames;
        stepFrames(1);
        move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
    }
    lift(x2, y2);
}

// A path starting with a slash begins at the scene's root layer, any other at lookupRoot, falling
// back to the root layer when that gives nothing. Each segment may lie at any depth below the one
// before. why may be null; an empty path returns the starting node.
stage::Node* PlayDriver::find(const std::string& path, std::string* why) const {
    stage::Node* node = nullptr;
    if (!path.empty() && path[0] == '/') {
        auto* scene = stage::Engine::get().getRunningScene();
        node = scene && !scene->getChildren().empty() ? scene->getChildren().front() : scene;
    } else {
        node = lookupRoot ? lookupRoot() : nullptr;
        if (!node) {
            auto* scene = stage::Engine::get().getRunningScene();
            node = scene && !scene->getChildren().empty() ? scene->getChildren().front() : scene;
        }
    }
    if (!node) {
        if (why) *why = "no running scene";
        return nullptr;
    }
    std::string walked;
    for (const auto& segment : splitPath(path)) {
        auto* found = findBelow(node, [&](stage::Node* n) { return n->getName() == segment; });
        // Names come first; a segment is tried as a tag only when no node bears it as a name, so a
        // node named "3" wins over one with tag 3.
        if (!found && isNumber(segment)) {
            const int tag = std::atoi(segment.c_str());
            found = findBelow(node, [&](stage::Node* n) { return n->getTag() == tag; });
        }
        if (!found) {
            if (why) *why = "no \"" + segment + "\" below " + (walked.empty() ? describeNode(node) : walked);
            return nullptr;
        }
        walked += (walked.empty() ? "" : "/") + segment;
        node = found;
    }
    return node;
}

// Empty means a tap at the node's centre would reach it; otherwise the text gives the first
// obstacle found. The node must not be null.
std::string PlayDriver::whyNotTappable(stage::Node* node) const {
    auto& engine = stage::Engine::get();
    if (!node->isRunning()) return describeNode(node) + " is not on screen";
    if (!node->isVisibleOnScreen()) return describeNode(node) + " is hidden";
    if (engine.isInTransition()) return "a scene fade is running";
    const auto size = node->getContentSize();
    const auto centre = node->convertToWorldSpace(stage::Vec2(size.width / 2, size.height / 2));
    // The first swallowing listener that would claim the touch takes it.
    stage::Node* receiver = nullptr;
    for (auto* listener : engine.getEventDispatcher().touchOrder(engine.getRunningScene())) {
        // A listener that does not swallow lets the touch pass on, so it cannot cover the node.
        if (!listener->isSwallowTouches() || !listener->wouldClaim || !listener->wouldClaim(centre)) continue;
        receiver = listener->getNode();
        break;
    }
    if (!receiver) return "nothing would receive a tap on " + describeNode(node);
    // The touch may also land on something inside the node, such as a button within a panel; that
    // still counts as tapping it.
    if (receiver == node || isAncestor(node, receiver)) return "";
    // A plain picture (or a widget that takes no touches) inside a view:
    // the view takes its taps.
    const bool nodeListens = [&] {
        for (auto* listener : engine.getEventDispatcher().touchOrder(engine.getRunningScene()))
            if (listener->getNode() == node && listener->wouldClaim && listener->wouldClaim(centre)) return true;
        return false;
    }();
    // If the node listens for itself, an enclosing view that takes the touch first does block it,
    // so only nodes that do not listen are excused here.
    if (!nodeListens && isAncestor(receiver, node)) return "";
    char where[64];
    std::snprintf(where, sizeof where, " at (%.0f, %.0f)", centre.x, centre.y);
    return describeNode(node) + where + " is covered by " + describeNode(receiver);
}

std::string PlayDriver::describe(const stage::Node* node) { return describeNode(node); }

// Searches level by level, so the match nearest to the start wins over deeper ones. The starting
// node itself is not tested and must not be null.
stage::Node* PlayDriver::findBelow(stage::Node* from, const std::function<bool(stage::Node*)>& match) {
    std::deque<stage::Node*> queue(from->getChildren().begin(), from->getChildren().end());
    while (!queue.empty()) {
        auto* node = queue.front();
        queue.pop_front();
        if (match(node)) return node;
        for (auto* child : node->getChildren()) queue.push_back(child);
    }
    return nullptr;
}

std::string PlayDriver::tapPath(const std::string& path) {
    std::string why;
    auto* node = find(path, &why);
    if (!node) return why;
    return tapNode(node);
}

// Touches the same centre point that whyNotTappable() has just checked, with no frame between, so
// the answer still holds.
std::string PlayDriver::tapNode(stage::Node* node) {
    std::string why = whyNotTappable(node);
    if (!why.empty()) return why;
    const auto size = node->getContentSize();
    const auto centre = node->convertToWorldSpace(stage::Vec2(size.width / 2, size.height / 2));
    tap(centre.x, centre.y);
    return "";
}

std::string PlayDriver::waitUntil(const std::string& path, double timeoutSeconds) {
    // Measured in engine time, which advances with the stepped frames and not with the wall clock.
    const double until = now() + timeoutSeconds;
    std::string why;
    while (true) {
        auto* node = find(path, &why);
        if (node) {
            why = whyNotTappable(node);
            if (why.empty()) return "";
        }
        // Tested after the lookup, so even a timeout of 0 makes one attempt. A node that is
        // missing and one that cannot be tapped yet are both waited for, and the last reason goes
        // into the message.
        if (now() >= until) return "timed out: " + why;
        stepFrames(1);
    }
}

void PlayDriver::tilt(double x, double seconds) {
    const double interval = stage::Engine::get().getAnimationInterval();
    const int frames = std::max(1, static_cast<int>(std::llround(seconds / interval)));
    for (int i = 0; i < frames; ++i) {
        stage::Acceleration a;
        a.x = x;
        a.y = 0;
        a.z = -1;
        a.timestamp = now();
        // Set again before each frame, with that frame's time, like a sensor that keeps reporting.
        stage::Engine::get().setAcceleration(a);
        stepFrames(1);
    }
}

void PlayDriver::background() {
    // The platform cancels a touch in progress when the app leaves.
    cancelTouch();
    // Traced before the engine is told, so that what the game logs while leaving comes after this
    // line.
    addTrace("app    background");
    stage::Engine::get().enterBackground();
}

void PlayDriver::foreground() {
    addTrace("app    foreground");
    stage::Engine::get().enterForeground();
}

const std::vector<std::string>& PlayDriver::log() const { return stage::LogCapture::get().lines(); }

// In ForScripts mode the recorder keeps nothing, so the search goes through the distinct lines the
// driver collected. Either way a part of a line is enough.
bool PlayDriver::logContains(const std::string& text) const {
    if (_options.records != DriverOptions::Records::ForScripts) return stage::LogCapture::get().contains(text);
    for (const auto& line : _logSeen)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

// In ForScripts mode these are only the events that isPlay() accepted, not the full list.
const std::vector<stage::Audio::Event>& PlayDriver::sounds() const {
    return _options.records == DriverOptions::Records::ForScripts ? _played : stage::Audio::get().events();
}

// Outside Records::All the calls are cleared in observeFrame(), so only those made since the last
// frame can be here.
const std::vector<stage::HostCall>& PlayDriver::hostCalls() const { return stage::HeadlessHost::get().calls(); }

stage::Image PlayDriver::snapshot() {
    const stage::Size design = stage::Engine::get().getWinSize();
    const int w = static_cast<int>(std::lround(design.width)), h = static_cast<int>(std::lround(design.height));
    // The canvas is kept between pictures and made anew only when the design size changes. It has
    // one pixel per design unit, rounded.
    if (!_canvas || _canvas->width() != w || _canvas->height() != h) {
        const stage::DrawingBackend* backend = stage::drawingBackend();
        if (!backend) return stage::Image();
        // Dropped before the canvas it refers to is replaced.
        _renderer.reset();
        _canvas = backend->makeOffscreenCanvas(w, h);
        _renderer = std::make_unique<stage::Renderer>(*_canvas);
    }
    const stage::Viewport viewport(design, w, h);
    _renderer->drawFrame(viewport);
    return _canvas->read(viewport.designToPixels());
}

std::string PlayDriver::saveSnapshot(const std::string& path) {
    if (!stage::drawingBackend()) return "cannot draw: the drawing backend could not be loaded: " + stage::drawingBackendProblem();
    const stage::Image image = snapshot();
    if (image.empty()) return "nothing could be drawn";
    if (!stage::drawingBackend()->savePng(image, path)) return "cannot write " + path;
    // Traced only once the file is written, so a "shot" line means that the picture exists.
    addTrace("shot   " + path);
    return "";
}
