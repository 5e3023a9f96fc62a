// The native functions the host activity calls into the library, exported
// under the names the host's native-method rule gives them.
#pragma once

#include <string>

namespace NativeBridge {

// "Java_" + the host class path with "/" as "_" + "_" + the method.
std::string exportedName(const std::string& method);
// Makes executeCpp, provideIncentive, showFrameLayer and isJapan callable.
void exportAll();

// What each export does, on the main thread.
void executeCpp(const std::string& text);
void provideIncentive();
void showFrameLayer();
bool isJapan();

}  // namespace NativeBridge
