// The host backend for a library loaded by a Java VM: each outgoing call is a
// static method of the host class, reached through the Java Native Interface.
//
// Classes are found once and kept as global references (a thread the VM did
// not start would otherwise see only the system class loader); method ids
// are kept too. A lookup that fails clears the Java exception, is logged
// once per method, and the call does nothing (a boolean query answers
// false). An exception the host method throws is cleared and logged. A
// class whose static initialiser fails is logged once, with the error, and
// its methods then do nothing.
#pragma once

#include <jni.h>

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "stage/Host.h"

namespace stage::jni {

class JniHost : public HostBackend {
public:
    static JniHost& get();

    void setVm(JavaVM* vm) { _vm = vm; }
    JavaVM* vm() const { return _vm; }
    // The loader that loaded the host's classes, used when FindClass on this
    // thread cannot see them. Kept as a global reference.
    void setClassLoader(JNIEnv* env, jobject loader);
    // The environment of the calling thread; null when it is not attached.
    JNIEnv* env() const;

    void callVoid(const std::string& className, const std::string& method, const std::string& signature,
                  const std::vector<HostArg>& args) override;
    bool callBool(const std::string& className, const std::string& method, const std::string& signature,
                  const std::vector<HostArg>& args) override;

    // Drops every cached class and method (the references are released).
    void forget(JNIEnv* env);

private:
    struct Method {
        jclass cls = nullptr;
        jmethodID id = nullptr;
    };
    // Null id when the lookup failed (logged once).
    Method lookup(JNIEnv* env, const std::string& className, const std::string& method,
                  const std::string& signature);
    jclass findClass(JNIEnv* env, const std::string& className);
    // False when the arguments do not fit the signature or a string fails.
    bool makeArgs(JNIEnv* env, const std::string& signature, char result, const std::vector<HostArg>& args,
                  std::vector<jvalue>& values, std::vector<jobject>& locals);
    void failOnce(const std::string& key, const std::string& what);
    void unknownThread();
    void argumentsDoNotFit(const std::string& className, const std::string& method, const std::string& signature);
    void clearThrown(JNIEnv* env, const std::string& method);
    void brokenClass(const std::string& className, const std::string& failure);

    // The game calls from the main thread only; the lock keeps the caches
    // whole should any other Java thread call. Recursive: a class being
    // initialised may call back in.
    std::recursive_mutex _mutex;
    std::atomic<bool> _warnedThread{false};
    std::atomic<JavaVM*> _vm{nullptr};
    jobject _loader = nullptr;
    std::map<std::string, jclass> _classes;    // global references
    std::map<std::string, Method> _methods;    // class#method#signature
    std::set<std::string> _logged;
    std::set<std::string> _broken;  // classes whose static initialiser failed
};

// A real Java string of the UTF-8 text (a local reference; null if the VM
// is out of memory, with the exception cleared).
jstring newString(JNIEnv* env, const std::string& text);
// The UTF-8 text of a Java string; empty for null.
std::string toUtf8(JNIEnv* env, jstring text);

}  // namespace stage::jni
