// Cost of a call from the game into Java through the JNI host backend: a
// static void call, a boolean query, and a call with a Chinese text, each
// into a VM embedded here.
#include <benchmark/benchmark.h>
#include <jni.h>

#include <cstdio>
#include <string>

#include "jni/JniHost.h"
#include "stage/Host.h"

namespace {

const std::string kEcho = "org/vanterhall/stagebench/Echo";

// One VM for the process; a second JNI_CreateJavaVM would fail.
bool startVm() {
    static bool started = [] {
        JavaVMOption option;
        std::string classPath = std::string("-Djava.class.path=") + BENCH_CLASS_PATH;
        option.optionString = classPath.data();
        option.extraInfo = nullptr;
        JavaVMInitArgs args;
        args.version = JNI_VERSION_1_6;
        args.nOptions = 1;
        args.options = &option;
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* vm = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
            std::fprintf(stderr, "no Java VM\n");
            return false;
        }
        stage::jni::JniHost::get().setVm(vm);
        stage::HostBridge::get().setBackend(&stage::jni::JniHost::get());
        return true;
    }();
    return started;
}

void BM_JavaStaticVoidCall(benchmark::State& state) {
    if (!startVm()) return state.SkipWithError("no Java VM");
    auto& bridge = stage::HostBridge::get();
    for (auto _ : state) bridge.callVoid(kEcho, "ping", "()V");
}
BENCHMARK(BM_JavaStaticVoidCall)->Unit(benchmark::kMicrosecond);

void BM_JavaBooleanQuery(benchmark::State& state) {
    if (!startVm()) return state.SkipWithError("no Java VM");
    auto& bridge = stage::HostBridge::get();
    for (auto _ : state) benchmark::DoNotOptimize(bridge.callBool(kEcho, "ready", "()Z"));
}
BENCHMARK(BM_JavaBooleanQuery)->Unit(benchmark::kMicrosecond);

// The notification's hint text: UTF-8 to UTF-16, a new Java string, the
// call, the release.
void BM_JavaCallWithText(benchmark::State& state) {
    if (!startVm()) return state.SkipWithError("no Java VM");
    auto& bridge = stage::HostBridge::get();
    const std::vector<stage::HostArg> args = {
        std::string("\xE5\x89\x8D\xE5\xA2\x99\xE6\x9E\xB6\xE5\xAD\x90\xE4\xB8\xAD\xE9\x97\xB4\xE9\x82\xA3\xE5\xB1\x82"
                    "\xE4\xBC\x9A\xE4\xB8\x8D\xE5\x81\x9C\xE5\x9C\xB0\xE8\xBD\xAC\xE5\x8A\xA8\xE3\x80\x82")};
    for (auto _ : state) bridge.callVoid(kEcho, "text", "(Ljava/lang/String;)V", args);
}
BENCHMARK(BM_JavaCallWithText)->Unit(benchmark::kMicrosecond);

}  // namespace
