// The four native methods of the host activity class, under the names the
// Java Native Interface gives them. Built only into the shared library; each
// hands its call to the engine's bridge under its own name, the name
// NativeBridge exported the game's function under.
#include <jni.h>

#include "jni/JniNatives.h"

extern "C" {

JNIEXPORT void JNICALL Java_org_vanterhall_escape_AppActivity_executeCpp(JNIEnv* env, jobject, jstring text) {
    stage::jni::deliverText(env, __func__, text);
}

JNIEXPORT void JNICALL Java_org_vanterhall_escape_AppActivity_provideIncentive(JNIEnv* env, jobject) {
    stage::jni::deliver(env, __func__);
}

JNIEXPORT void JNICALL Java_org_vanterhall_escape_AppActivity_showFrameLayer(JNIEnv* env, jobject) {
    stage::jni::deliver(env, __func__);
}

JNIEXPORT jboolean JNICALL Java_org_vanterhall_escape_AppActivity_isJapan(JNIEnv* env, jobject) {
    return stage::jni::query(env, __func__);
}

}  // extern "C"
