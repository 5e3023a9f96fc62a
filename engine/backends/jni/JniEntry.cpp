// The library's side of a Java host: JNI_OnLoad, and the natives of our own
// host-entry class org.vanterhall.stage.HostLoop. Every one is safe from any
// thread at any time, before start too: start names the main thread, frames
// run only there, and input and lifecycle from any other thread are queued
// onto it as host events for the next frame.
#include <jni.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "jni/JniHost.h"
#include "jni/JniNatives.h"
#include "stage/Engine.h"
#include "stage/Entry.h"
#include "stage/Host.h"
#include "stage/Log.h"
#include "stage/Widgets.h"

namespace {

const char* const LOOP_CLASS = "org/vanterhall/stage/HostLoop";
std::atomic<bool> gStarted{false};

// Lines logged before start wait for it here, so that the host's listener
// gets them on the main thread. Only the first few are kept: a host that
// calls before start in a loop must not fill the memory.
constexpr size_t kEarlyLines = 50;
std::mutex gEarlyMutex;
bool gEarlyOpen = true;
std::vector<std::string> gEarly;
size_t gEarlyDropped = 0;

void toHost(const std::string& line) {
    auto& host = stage::jni::JniHost::get();
    if (!host.env()) {
        std::fprintf(stderr, "%s\n", line.c_str());
        return;
    }
    host.callVoid(LOOP_CLASS, "log", "(Ljava/lang/String;)V", {line});
}

// Engine log lines go to HostLoop.log on the main thread, from whichever
// thread they were logged on.
void forwardLog(const std::string& line) {
    {
        std::lock_guard<std::mutex> lock(gEarlyMutex);
        if (gEarlyOpen) {
            if (gEarly.size() < kEarlyLines)
                gEarly.push_back(line);
            else
                ++gEarlyDropped;
            return;
        }
    }
    if (stage::HostBridge::get().onMainThread())
        toHost(line);
    else
        stage::Engine::get().queueHostEvent([line] { stage::LogCapture::get().handToSink(line); });
}

// On the main thread, once it is named.
void deliverEarlyLines() {
    std::vector<std::string> lines;
    size_t dropped = 0;
    {
        std::lock_guard<std::mutex> lock(gEarlyMutex);
        gEarlyOpen = false;
        lines.swap(gEarly);
        dropped = gEarlyDropped;
    }
    auto& capture = stage::LogCapture::get();
    for (const auto& line : lines) capture.handToSink(line);
    if (dropped) capture.handToSink("host: " + std::to_string(dropped) + " more lines logged before start were dropped");
}

// Input and lifecycle: at once on the main thread, else at its next frame.
template <class Fn>
void onMain(Fn fn) {
    if (stage::HostBridge::get().onMainThread())
        fn();
    else
        stage::Engine::get().queueHostEvent(fn);
}

// A frame (or advance) may run only on the main thread; anything else is
// logged once and ignored.
bool mayStepFrames() {
    static std::atomic<bool> warnedEarly{false}, warnedThread{false};
    if (!gStarted) {
        if (!warnedEarly.exchange(true)) stage::log("host: frames before start are ignored");
        return false;
    }
    if (!stage::HostBridge::get().onMainThread()) {
        if (!warnedThread.exchange(true))
            stage::HostBridge::get().logSafely("host: frames from a thread other than the one that called start are ignored");
        return false;
    }
    return true;
}

// The host shows its soft keyboard while an edit box is open.
void tellKeyboard(bool open, const std::string& text) {
    stage::jni::JniHost::get().callVoid(LOOP_CLASS, "keyboard", "(ZLjava/lang/String;)V", {open, text});
}

// Text from the host's keyboard; a line feed ends editing, as Return does.
void typeIntoOpenBox(const std::string& text) {
    stage::EditBox* box = stage::EditBox::getEditing();
    if (!box) return;
    const size_t end = text.find('\n');
    box->insertText(text.substr(0, end));
    if (end != std::string::npos && stage::EditBox::getEditing() == box) box->closeKeyboard();
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    stage::jni::JniHost::get().setVm(vm);
    stage::HostBridge::get().setBackend(&stage::jni::JniHost::get());
    // The host reads every line through HostLoop.log; keeping them, or the
    // sounds, here too would grow for as long as the app runs. Lines logged
    // while the host's listener runs reach it once it has returned.
    stage::keepNoRecords();
    auto& capture = stage::LogCapture::get();
    capture.setRedeliver(true);
    capture.setSink(forwardLog);
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_org_vanterhall_stage_HostLoop_start(JNIEnv* env, jclass loop, jstring packageRoot,
                                                                jstring writableDir, jint language) {
    if (gStarted.exchange(true)) {
        stage::HostBridge::get().logSafely("host: start called twice; ignored");
        return;
    }
    stage::HostBridge::get().setMainThread(std::this_thread::get_id());

    // The loader of our host-entry class also loaded the host's classes.
    auto& host = stage::jni::JniHost::get();
    jclass classClass = env->GetObjectClass(loop);
    jmethodID getLoader = env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = getLoader ? env->CallObjectMethod(loop, getLoader) : nullptr;
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        loader = nullptr;
    }
    host.setClassLoader(env, loader);
    if (loader) env->DeleteLocalRef(loader);
    env->DeleteLocalRef(classClass);

    deliverEarlyLines();
    stage::EditBox::setKeyboardObserver(tellKeyboard);

    stage::launchGame({stage::jni::toUtf8(env, packageRoot), stage::jni::toUtf8(env, writableDir), language});
}

JNIEXPORT void JNICALL Java_org_vanterhall_stage_HostLoop_frame(JNIEnv*, jclass) {
    if (mayStepFrames()) stage::Engine::get().stepFrame();
}

JNIEXPORT void JNICALL Java_org_vanterhall_stage_HostLoop_advance(JNIEnv*, jclass, jdouble seconds) {
    if (mayStepFrames()) stage::Engine::get().advance(seconds);
}

JNIEXPORT void JNICALL Java_org_vanterhall_stage_HostLoop_touch(JNIEnv*, jclass, jint phase, jfloat x, jfloat y) {
    onMain([phase, x, y] {
        auto& engine = stage::Engine::get();
        switch (phase) {
            case 0:
                stage::EditBox::closeOnTouchOutside(stage::Vec2(x, y));
                engine.touchBegan(x, y);
                break;
            case 1: engine.touchMoved(x, y); break;
            case 2: engine.touchEnded(x, y); break;
            case 3: engine.touchCancelled(x, y); break;
            default: stage::log("host: touch phase %d is unknown", static_cast<int>(phase));
        }
    });
}

JNIEXPORT void JNICALL Java_org_vanterhall_stage_HostLoop_background(JNIEnv*, jclass) {
    onMain([] { stage::Engine::get().enterBackground(); });
}

JNIEXPORT void JNICALL Java_org_vanterhall_stage_HostLoop_foreground(JNIEnv*, jclass) {
    onMain([] { stage::Engine::get().enterForeground(); });
}

JNIEXPORT void JNICALL Java_org_vanterhall_stage_HostLoop_acceleration(JNIEnv*, jclass, jfloat x, jfloat y,
                                                                       jfloat z) {
    onMain([x, y, z] {
        stage::Acceleration a;
        a.x = x;
        a.y = y;
        a.z = z;
        a.timestamp = stage::Engine::get().getTime();
        stage::Engine::get().setAcceleration(a);
    });
}

JNIEXPORT void JNICALL Java_org_vanterhall_stage_HostLoop_insertText(JNIEnv* env, jclass, jstring text) {
    onMain([typed = stage::jni::toUtf8(env, text)] { typeIntoOpenBox(typed); });
}

JNIEXPORT void JNICALL Java_org_vanterhall_stage_HostLoop_deleteBackward(JNIEnv*, jclass) {
    onMain([] {
        if (stage::EditBox* box = stage::EditBox::getEditing()) box->deleteBackward();
    });
}

}  // extern "C"

namespace stage::jni {

void deliver(JNIEnv*, const char* name) { HostBridge::get().deliverNative(name); }

void deliverText(JNIEnv* env, const char* name, jstring text) {
    HostBridge::get().deliverNative(name, {toUtf8(env, text)});
}

jboolean query(JNIEnv*, const char* name) {
    bool answer = false;
    HostBridge::get().queryNative(name, answer);
    return answer ? JNI_TRUE : JNI_FALSE;
}

}  // namespace stage::jni
