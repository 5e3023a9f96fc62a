/*
 * Carries host calls into static Java methods through JNI, and converts text between UTF-8 and
 * Java strings. A call gets the thread's environment, resolves class and method through lookup,
 * packs its arguments with makeArgs and invokes the method, then clears and logs what was thrown
 * and releases its strings. lookup and findClass share the caches of classes, method ids and
 * failures under one recursive mutex. setVm must come first: without a VM, env() is null and calls
 * are dropped.
 */
#include "jni/JniHost.h"

#include "jni/Utf.h"
#include "stage/Log.h"

namespace stage::jni {

namespace {

// Only the argument kinds the bridge carries: int, boolean, float, String.
bool parameterKinds(const std::string& signature, std::string& kinds, char& result) {
    if (signature.empty() || signature[0] != '(') return false;
    size_t i = 1;
    // Reduces the parameter list to one letter each: "(ZLjava/lang/String;)V" gives kinds "ZS" and
    // result 'V'.
    while (i < signature.size() && signature[i] != ')') {
        const char c = signature[i];
        if (c == 'I' || c == 'Z' || c == 'F') {
            kinds += c;
            ++i;
        } else if (signature.compare(i, 18, "Ljava/lang/String;") == 0) {
            kinds += 'S';
            i += 18;
        } else {
            return false;
        }
    }
    // Exactly one character may follow the bracket, so an object result is refused. A missing
    // bracket leaves i at the end of the string and fails here too.
    if (i + 2 != signature.size()) return false;
    result = signature[i + 1];
    return true;
}

// The text of a throwable: its toString, and its cause's when it has one.
std::string describe(JNIEnv* env, jthrowable thrown, int depth = 0) {
    // The caller must have cleared the exception already, as the JNI calls below may not run while
    // one is pending.
    std::string text = "(no description)";
    jclass cls = env->GetObjectClass(thrown);
    jmethodID toString = env->GetMethodID(cls, "toString", "()Ljava/lang/String;");
    if (toString) {
        auto described = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        if (env->ExceptionCheck())
            env->ExceptionClear();
        else if (described)
            text = toUtf8(env, described);
        if (described) env->DeleteLocalRef(described);
    } else {
        // A failed GetMethodID leaves its own exception pending.
        env->ExceptionClear();
    }
    jmethodID getCause = env->GetMethodID(cls, "getCause", "()Ljava/lang/Throwable;");
    // Depth runs from 0 to 2, so the text covers at most three throwables, even when the chain of
    // causes is long or circular.
    if (getCause && depth < 2) {
        auto cause = static_cast<jthrowable>(env->CallObjectMethod(thrown, getCause));
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
        } else if (cause) {
            text += " caused by " + describe(env, cause, depth + 1);
        }
        if (cause) env->DeleteLocalRef(cause);
    } else {
        env->ExceptionClear();
    }
    env->DeleteLocalRef(cls);
    return text;
}

bool isInstance(JNIEnv* env, jthrowable thrown, const char* className) {
    jclass cls = env->FindClass(className);
    if (!cls) {
        env->ExceptionClear();
        return false;
    }
    const bool is = env->IsInstanceOf(thrown, cls) == JNI_TRUE;
    env->DeleteLocalRef(cls);
    return is;
}

// Clears the pending exception. True, with its text, when it says the class
// exists but its static initialiser failed (now or on an earlier try).
bool initialiserFailed(JNIEnv* env, std::string& text) {
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) return false;
    // The local reference keeps the throwable usable after the clear, which isInstance and
    // describe need before they can call JNI.
    env->ExceptionClear();
    bool failed = isInstance(env, thrown, "java/lang/ExceptionInInitializerError");
    // A class that simply is not there can raise this same error, so the message text has to tell
    // the two apart.
    if (!failed && isInstance(env, thrown, "java/lang/NoClassDefFoundError")) {
        text = describe(env, thrown);
        failed = text.find("Could not initialize class") != std::string::npos;
    }
    if (failed) text = describe(env, thrown);
    env->DeleteLocalRef(thrown);
    return failed;
}

}  // namespace

JniHost& JniHost::get() {
    static JniHost instance;
    return instance;
}

void JniHost::setClassLoader(JNIEnv* env, jobject loader) {
    // The old global reference is released before the new one is taken. A null loader leaves none,
    // and findClass then relies on FindClass alone.
    std::lock_guard<std::recursive_mutex> lock(_mutex);
    if (_loader) env->DeleteGlobalRef(_loader);
    _loader = loader ? env->NewGlobalRef(loader) : nullptr;
}

JNIEnv* JniHost::env() const {
    // One read of the atomic, so the null check and the use see the same pointer.
    JavaVM* vm = _vm;
    if (!vm) return nullptr;
    void* env = nullptr;
    // GetEnv reports an unattached thread as an error and does not attach it.
    if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(env);
}

void JniHost::failOnce(const std::string& k, const std::string& what) {
    // insert reports true just the first time a key is seen. Callers hold _mutex, which guards
    // _logged.
    if (_logged.insert(k).second) log("host: %s", what.c_str());
}

jclass JniHost::findClass(JNIEnv* env, const std::string& className) {
    // Runs with _mutex held by lookup. A known class or a known broken one is settled here without
    // asking the VM again.
    auto it = _classes.find(className);
    if (it != _classes.end()) return it->second;
    if (_broken.count(className)) return nullptr;
    jclass local = env->FindClass(className.c_str());
    if (!local) {
        std::string failure;
        // This also clears the exception FindClass left, which must happen before the loader is
        // tried.
        if (initialiserFailed(env, failure)) {
            brokenClass(className, failure);
            return nullptr;
        }
        if (_loader) {
            // FindClass on a thread the VM did not start sees only the system loader.
            std::string dotted = className;
            // loadClass takes the dotted form: "java/lang/String" becomes "java.lang.String".
            for (auto& c : dotted)
                if (c == '/') c = '.';
            jclass loaderClass = env->GetObjectClass(_loader);
            jmethodID loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
            jstring name = env->NewStringUTF(dotted.c_str());
            if (loadClass && name) local = static_cast<jclass>(env->CallObjectMethod(_loader, loadClass, name));
            // A loader that cannot find the class throws, and the result of a call that threw must
            // not be used.
            if (env->ExceptionCheck()) {
                env->ExceptionClear();
                local = nullptr;
            }
            if (name) env->DeleteLocalRef(name);
            env->DeleteLocalRef(loaderClass);
        }
        if (!local) return nullptr;
    }
    auto* global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    // If no global reference could be made, nothing is cached and the next lookup tries again.
    if (global) _classes[className] = global;
    return global;
}

JniHost::Method JniHost::lookup(JNIEnv* env, const std::string& className, const std::string& method,
                                const std::string& signature) {
    // Held while Java code may run: a static initialiser started below can call back into this
    // host on the same thread, which the recursive mutex allows.
    std::lock_guard<std::recursive_mutex> lock(_mutex);
    const std::string k = hostMethodKey(className, method, signature);
    auto it = _methods.find(k);
    if (it != _methods.end()) return it->second;
    Method found;
    found.cls = findClass(env, className);
    if (!found.cls) {
        // Not cached: the class may be loadable once the host has started.
        if (!_broken.count(className)) failOnce(k, "no class " + className + " for " + method);
        return Method{};
    }
    // The first method looked up runs the class's static initialiser.
    found.id = env->GetStaticMethodID(found.cls, method.c_str(), signature.c_str());
    // An initialiser that failed also shows up as a null id, so the exception decides which of the
    // two messages is logged.
    if (!found.id) {
        std::string failure;
        if (initialiserFailed(env, failure))
            brokenClass(className, failure);
        else
            failOnce(k, "no method " + method + signature + " in " + className);
    }
    // A null id is cached as well, so later calls to a missing method stop at the cache until
    // forget empties it.
    _methods[k] = found;
    return found;
}

bool JniHost::makeArgs(JNIEnv* env, const std::string& signature, char result, const std::vector<HostArg>& args,
                       std::vector<jvalue>& values, std::vector<jobject>& locals) {
    std::string kinds;
    char declared = 0;
    // Unsupported types, the wrong result type or a wrong argument count are refused before
    // anything is converted. JNI itself does not check these, and a mismatch would be undefined
    // behaviour.
    if (!parameterKinds(signature, kinds, declared) || declared != result || kinds.size() != args.size())
        return false;
    values.resize(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        const HostArg& arg = args[i];
        switch (kinds[i]) {
            case 'I':
                // The held type must match exactly: an int is not converted for a float parameter.
                if (!std::holds_alternative<int>(arg)) return false;
                values[i].i = std::get<int>(arg);
                break;
            case 'Z':
                if (!std::holds_alternative<bool>(arg)) return false;
                values[i].z = std::get<bool>(arg) ? JNI_TRUE : JNI_FALSE;
                break;
            case 'F':
                if (!std::holds_alternative<float>(arg)) return false;
                values[i].f = std::get<float>(arg);
                break;
            // Only 'S' reaches this case, as parameterKinds produces no other letter.
            default: {
                if (!std::holds_alternative<std::string>(arg)) return false;
                jstring text = newString(env, std::get<std::string>(arg));
                if (!text) return false;
                // Strings made before a later argument fails stay in locals, and the caller
                // deletes them on both paths.
                locals.push_back(text);
                values[i].l = text;
            }
        }
    }
    return true;
}

void JniHost::clearThrown(JNIEnv* env, const std::string& method) {
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) return;
    // describe calls Java methods, so the exception has to be cleared before its text is fetched.
    env->ExceptionClear();
    const std::string text = describe(env, thrown);
    env->DeleteLocalRef(thrown);
    log("host: %s threw %s", method.c_str(), text.c_str());
}

void JniHost::brokenClass(const std::string& className, const std::string& failure) {
    // Every method of it would fail the same way: one line says why.
    if (_broken.insert(className).second)
        log("host: class %s cannot be initialised: %s", className.c_str(), failure.c_str());
}

void JniHost::callVoid(const std::string& className, const std::string& method, const std::string& signature,
                       const std::vector<HostArg>& args) {
    JNIEnv* e = env();
    if (!e) {
        unknownThread();
        return;
    }
    // The result is a copy and the lock is released on return, so the host method itself runs
    // without holding it.
    Method m = lookup(e, className, method, signature);
    if (!m.id) return;
    std::vector<jvalue> values;
    std::vector<jobject> locals;
    if (makeArgs(e, signature, 'V', args, values, locals))
        e->CallStaticVoidMethodA(m.cls, m.id, values.data());
    else
        argumentsDoNotFit(className, method, signature);
    clearThrown(e, method);
    // A thread that stays in native code does not get its local references freed automatically, so
    // repeated calls would pile them up.
    for (jobject local : locals) e->DeleteLocalRef(local);
}

bool JniHost::callBool(const std::string& className, const std::string& method, const std::string& signature,
                       const std::vector<HostArg>& args) {
    JNIEnv* e = env();
    if (!e) {
        unknownThread();
        return false;
    }
    Method m = lookup(e, className, method, signature);
    if (!m.id) return false;
    std::vector<jvalue> values;
    std::vector<jobject> locals;
    jboolean answer = JNI_FALSE;
    if (makeArgs(e, signature, 'Z', args, values, locals))
        answer = e->CallStaticBooleanMethodA(m.cls, m.id, values.data());
    else
        argumentsDoNotFit(className, method, signature);
    // After a throw the returned value means nothing. This test must precede clearThrown, which
    // removes the exception it looks for.
    if (e->ExceptionCheck()) answer = JNI_FALSE;
    clearThrown(e, method);
    for (jobject local : locals) e->DeleteLocalRef(local);
    return answer == JNI_TRUE;
}

void JniHost::unknownThread() {
    // Not on a thread of the engine: the log is reached only through the bridge.
    if (!_warnedThread.exchange(true))
        HostBridge::get().logSafely("host: a host call from a thread the Java VM does not know is dropped");
}

void JniHost::argumentsDoNotFit(const std::string& className, const std::string& method,
                                const std::string& signature) {
    std::lock_guard<std::recursive_mutex> lock(_mutex);
    // The lock is taken again because lookup has released it and failOnce changes _logged. The
    // suffix keeps this message apart from a lookup failure of the same method.
    failOnce(hostMethodKey(className, method, signature) + "#args", "arguments do not fit " + method + signature);
}

void JniHost::forget(JNIEnv* env) {
    std::lock_guard<std::recursive_mutex> lock(_mutex);
    _warnedThread = false;
    for (auto& [name, cls] : _classes) env->DeleteGlobalRef(cls);
    _classes.clear();
    // Method ids are valid only while their class stays loaded, so they go together with the class
    // references.
    _methods.clear();
    // Emptying the records of failures lets broken classes be tried again and their messages be
    // logged again.
    _logged.clear();
    _broken.clear();
    if (_loader) env->DeleteGlobalRef(_loader);
    // The VM pointer stays, but setClassLoader is needed again for classes that FindClass cannot
    // see.
    _loader = nullptr;
}

jstring newString(JNIEnv* env, const std::string& text) {
    // Goes through UTF-16 because NewStringUTF expects modified UTF-8, which encodes the zero
    // character and those above U+FFFF differently.
    const std::u16string units = utf8ToUtf16(text);
    jstring out = env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
    if (!out) env->ExceptionClear();
    return out;
}

std::string toUtf8(JNIEnv* env, jstring text) {
    if (!text) return std::string();
    // Counts UTF-16 units, so a character above U+FFFF counts as two. The length is passed on
    // because the characters need not end in a zero.
    const jsize length = env->GetStringLength(text);
    const jchar* chars = env->GetStringChars(text, nullptr);
    if (!chars) {
        env->ExceptionClear();
        return std::string();
    }
    std::string out = utf16ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(chars), size_t(length)));
    // Released after the conversion, since the view reads these characters directly while out
    // holds its own copy.
    env->ReleaseStringChars(text, chars);
    return out;
}

}  // namespace stage::jni
