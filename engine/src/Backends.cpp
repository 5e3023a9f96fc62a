/*
 * Finds the shared library that does the drawing, loads it and hands out the DrawingBackend its
 * entry function returns. The first drawingBackend call runs the search and keeps the answer,
 * while loadDrawingBackend loads a given path directly. A failure is logged and kept as text for
 * drawingBackendProblem until a load succeeds.
 */
#include "stage/Backends.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "stage/Log.h"

#ifndef STAGE_BACKEND_FILE
#define STAGE_BACKEND_FILE "libstage_sdl.so"
#endif
#ifndef STAGE_BACKEND_PATH
#define STAGE_BACKEND_PATH ""
#endif

namespace stage {
namespace {

std::string& problem() {
    static std::string text;
    return text;
}

void fail(const std::string& text) {
    problem() = text;
    log("drawing backend: %s", text.c_str());
}

std::string executableDir() {
    std::vector<char> buf(4096);
    // readlink writes no terminating zero, so the string below is built from the returned length.
    const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return "";
    std::string path(buf.data(), size_t(n));
    const size_t slash = path.rfind('/');
    // The slash is kept, so a file name can be appended as it is.
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

bool exists(const std::string& path) { return !path.empty() && access(path.c_str(), R_OK) == 0; }

const DrawingBackend* loadFirst() {
    // A non-empty variable decides alone: if its load fails, the other places are not tried.
    if (const char* env = std::getenv("STAGE_DRAWING_BACKEND"); env && *env) return loadDrawingBackend(env);
    const std::string beside = executableDir() + STAGE_BACKEND_FILE;
    if (exists(beside)) return loadDrawingBackend(beside);
    if (exists(STAGE_BACKEND_PATH)) return loadDrawingBackend(STAGE_BACKEND_PATH);
    fail(std::string("no ") + STAGE_BACKEND_FILE + " next to the executable" +
         (*STAGE_BACKEND_PATH ? std::string(" nor at ") + STAGE_BACKEND_PATH : std::string()));
    return nullptr;
}

}  // namespace

const DrawingBackend* loadDrawingBackend(const std::string& path) {
    // Local: the module's own SDL symbols stay out of the global scope; it
    // still finds the engine's through the executable's exported symbols.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        fail("cannot load " + path + ": " + dlerror());
        return nullptr;
    }
    auto entry = reinterpret_cast<BackendEntry>(dlsym(handle, STAGE_BACKEND_ENTRY));
    const DrawingBackend* backend = entry ? entry() : nullptr;
    if (!backend) {
        fail(path + " has no " + STAGE_BACKEND_ENTRY);
        dlclose(handle);
        return nullptr;
    }
    problem().clear();
    // Never closed: canvases, windows and sounds it made may outlive any owner.
    return backend;
}

const std::string& drawingBackendProblem() { return problem(); }

const DrawingBackend* drawingBackend() {
    // Initialised once, so a null from a failed search is kept too and later calls do not search
    // again.
    static const DrawingBackend* const backend = loadFirst();
    return backend;
}

}  // namespace stage
