// The library's native entry: the host calls it once after loading us.
#include "AppDelegate.h"
#include "Native/NativeBridge.h"
#include "stage/Entry.h"
#include "stage/Log.h"

extern "C" void stage_native_entry() {
    stage::log("native entry: creating the application delegate");
    // One delegate for the life of the process; the engine never deletes it.
    static AppDelegate* delegate = new AppDelegate();
    stage::Engine::get().setApplication(delegate);
    NativeBridge::exportAll();
}
