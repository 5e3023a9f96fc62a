// The library's side of a Java host: JNI_OnLoad, and the natives of our own
// host-entry class org.vanterhall.stage.HostLoop (start, one frame, touch,
// background, foreground). The host calls them on the thread that runs the
// engine; start names that thread the main thread.
#include <jni.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

#include "jni/JniHost.h"
#include "jni/JniNatives.h"
#include "stage/Audio.h"
#include "stage/Engine.h"
#include "stage/Entry.h"
#include "stage/Files.h"
#include "stage/Host.h"
#include "stage/Log.h"
#include "stage/Store.h"

namespace {

const char* const LOOP_CLASS = "org/vanterhall/stage/HostLoop";
std::atomic<bool> gStarted{false};

// Engine log lines go to HostLoop.log when the host has it, else to stderr.
void forwardLog(const std::string& line) {
    auto& host = stage::jni::JniHost::get();
    JNIEnv* env = host.env();
    if (!env || !stage::HostBridge::get().onMainThread()) {
        std::fprintf(stderr, "%s\n", line.c_str());
        return;
    }
    host.callVoid(LOOP_CLASS, "log", "(Ljava/lang/String;)V", {line});
}

// Work that must happen on the main thread; from any other it is queued.
template <class Fn>
void onMain(Fn fn) {
    if (stage::HostBridge::get().onMainThread())
        fn();
    else
        stage::Engine::get().queueOnMainThread(fn);
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    stage::jni::JniHost::get().setVm(vm);
    stage::HostBridge::get().setBackend(&stage::jni::JniHost::get());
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

    // The host reads every line through HostLoop.log; keeping them here too
    // would grow for as long as the app runs.
    stage::LogCapture::get().setKeep(false);
    stage::Audio::get().setKeep(false);
    stage::LogCapture::get().setSink(forwardLog);
    std::string writable = stage::jni::toUtf8(env, writableDir);
    if (!writable.empty() && writable.back() != '/') writable += '/';
    stage::Files::get().setPackageRoot(stage::jni::toUtf8(env, packageRoot));
    stage::Files::get().setWritablePath(writable);
    stage::KeyValueStore::get().reload();
    stage::setCurrentLanguage(static_cast<stage::Language>(language));

    stage_native_entry();
    auto* app = stage::Engine::get().getApplication();
    if (!app) {
        stage::log("host: the library made no application");
        return;
    }
    app->initContextAttributes();
    app->applicationDidFinishLaunching();
}

JNIEXPORT void JNICALL Java_org_vanterhall_stage_HostLoop_frame(JNIEnv*, jclass) {
    // Frames only ever run on the main thread.
    if (!stage::HostBridge::get().onMainThread()) {
        stage::HostBridge::get().logSafely("host: a frame from another thread is ignored");
        return;
    }
    stage::Engine::get().stepFrame();
}

JNIEXPORT void JNICALL Java_org_vanterhall_stage_HostLoop_touch(JNIEnv*, jclass, jint phase, jfloat x, jfloat y) {
    onMain([phase, x, y] {
        auto& engine = stage::Engine::get();
        switch (phase) {
            case 0: engine.touchBegan(x, y); break;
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
