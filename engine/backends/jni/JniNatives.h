// What the game's exported JNI functions hand their calls to. Each takes the
// exported function's own name, the key the game exported its native under.
// Safe from any Java thread: off the main thread the work is queued onto it.
#pragma once

#include <jni.h>

namespace stage::jni {

void deliver(JNIEnv* env, const char* name);
// The text is copied as UTF-8 at once and released; null is empty.
void deliverText(JNIEnv* env, const char* name, jstring text);
// Answered on the caller's thread.
jboolean query(JNIEnv* env, const char* name);

}  // namespace stage::jni
