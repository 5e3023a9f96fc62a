// The native entry a game library defines. The host calls it once when it
// loads the library; the game creates its Application there and hands it to
// Engine::setApplication. The host then asks for the context attributes and
// calls applicationDidFinishLaunching.
#pragma once

#include <string>

#include "stage/Audio.h"
#include "stage/Engine.h"
#include "stage/Files.h"
#include "stage/Log.h"
#include "stage/Store.h"

extern "C" void stage_native_entry();

namespace stage {

struct LaunchSettings {
    std::string packageRoot;  // the folder that holds res/
    std::string writableDir;  // where saved progress goes
    int language = 0;         // the device's language code
};

// For a front that runs for days: the log and the sounds keep nothing per
// event. Its lines still reach the log's sink and its sounds the output; a
// volume slider held down alone sets the volume every frame.
inline void keepNoRecords() {
    LogCapture::get().setKeep(false);
    Audio::get().setKeep(false);
}

// How every front starts a game, the player and a Java host alike: the
// files and the settings store on the package and the writable folder, the
// device language, then the game's native entry and its application's
// launch. False, and logged, when the entry made no application. Inline, so
// that only a front that starts a game needs the game's entry.
inline bool launchGame(const LaunchSettings& settings) {
    auto& files = Files::get();
    files.setPackageRoot(settings.packageRoot);
    files.setWritablePath(settings.writableDir);
    KeyValueStore::get().reload();
    setCurrentLanguage(static_cast<Language>(settings.language));

    stage_native_entry();
    Application* app = Engine::get().getApplication();
    if (!app) {
        log("launch: the native entry made no application");
        return false;
    }
    app->initContextAttributes();
    app->applicationDidFinishLaunching();
    return true;
}

}  // namespace stage
