/*
 * Registers the game's functions with the host bridge under their Java names and runs them when
 * called. exportAll builds each name with exportedName and wraps the function in a lambda that
 * unpacks the arguments.
 */
#include "Native/NativeBridge.h"

#include "Common/FrameLayer.h"
#include "Constants/MessageConstants.h"
#include "Manager/ProgressManager.h"
#include "Native/NativeLauncher.h"
#include "stage/Host.h"
#include "stage/Log.h"

namespace NativeBridge {

// Works on a copy of the class path: "a/b" with method "run" gives "Java_a_b_run". Underscores
// already in a name are not escaped.
std::string exportedName(const std::string& method) {
    std::string path = NativeLauncher::CLASS_NAME;
    for (auto& c : path)
        if (c == '/') c = '_';
    return "Java_" + path + "_" + method;
}

// The text goes in as an argument, not as the format, so a "%" in it is printed as it stands.
void executeCpp(const std::string& text) { stage::log("%s", text.c_str()); }

void provideIncentive() { ProgressManager::getInstance()->provideIncentive(); }

void showFrameLayer() {
    // The plain text whatever the device language.
    FrameLayer::createWithText(FrameLayer::FrameType::OK, MessageConstants::FrameLayer::NOT_HINT_MOVIE,
                               FrameLayer::fileName::WARNING);
}

bool isJapan() { return stage::getCurrentLanguage() == stage::Language::Japanese; }

void exportAll() {
    auto& host = stage::HostBridge::get();
    host.exportNative(exportedName("executeCpp"), [](const std::vector<stage::HostArg>& args) {
        // A missing first argument or one of another type gives null, and an empty string is
        // logged instead.
        const auto* text = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
        executeCpp(text ? *text : std::string());
    });
    host.exportNative(exportedName("provideIncentive"), [](const std::vector<stage::HostArg>&) { provideIncentive(); });
    host.exportNative(exportedName("showFrameLayer"), [](const std::vector<stage::HostArg>&) { showFrameLayer(); });
    host.exportQuery(exportedName("isJapan"), [] { return isJapan(); });
}

}  // namespace NativeBridge
