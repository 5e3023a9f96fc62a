// The JNI host backend against a Java VM embedded in the test: arguments,
// text, failed lookups, exceptions and threads.
#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <thread>

#include "jni/JniHost.h"
#include "stage/Log.h"

namespace {

using stage::jni::JniHost;

const std::string kProbe = "org/vanterhall/jnitest/Probe";

// The VM is made on the first call and kept for the whole process, since JNI does not support a
// second one. A failure is kept as well: every later call returns the same null. The environment
// belongs to the thread that made the VM, so only that thread may use it.
JNIEnv* startVm() {
    static JNIEnv* env = [] {
        std::string classPath = std::string("-Djava.class.path=") + PROBE_CLASS_PATH;
        JavaVMOption options[2];
        // The option points into classPath's own buffer, so that string has to live until
        // JNI_CreateJavaVM returns.
        options[0].optionString = classPath.data();
        // Makes the VM check the JNI calls themselves, such as one made while an exception is
        // pending. The cast is there because optionString is a plain char pointer.
        options[1].optionString = const_cast<char*>("-Xcheck:jni");
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_6;
        args.nOptions = 2;
        args.options = options;
        JavaVM* vm = nullptr;
        JNIEnv* made = nullptr;
        if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&made), &args) != JNI_OK) return static_cast<JNIEnv*>(nullptr);
        JniHost::get().setVm(vm);
        return made;
    }();
    return env;
}

class JniHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        env = startVm();
        ASSERT_NE(env, nullptr);
        // The host logs a failed lookup once and then stays quiet. Forgetting what it has looked
        // up lets each test count its own lines from zero, whichever tests ran before it.
        JniHost::get().forget(env);
        probe = env->FindClass(kProbe.c_str());
        ASSERT_NE(probe, nullptr);
        // The probe's static fields outlive a test because the VM does. Only this one is reset, so
        // a test that expects no call to arrive must look at "calls", not at "last", "a" or "b".
        setInt("calls", 0);
        stage::LogCapture::get().clear();
    }
    void TearDown() override {
        // DeleteLocalRef is one of the few JNI functions allowed while an exception is pending, so
        // it can come before the check. The test's thread never returns to Java, so nothing else
        // would release the reference soon.
        if (probe) env->DeleteLocalRef(probe);
        EXPECT_FALSE(env->ExceptionCheck()) << "no exception is left pending";
        stage::LogCapture::get().clear();
    }
    int getInt(const char* name) { return env->GetStaticIntField(probe, env->GetStaticFieldID(probe, name, "I")); }
    void setInt(const char* name, int v) { env->SetStaticIntField(probe, env->GetStaticFieldID(probe, name, "I"), v); }
    // Reads the UTF-16 units themselves. GetStringUTFChars would give modified UTF-8, where a NUL
    // and a four-byte character look different. The length is asked for separately because the
    // characters need not end in a NUL, and a NUL may stand among them.
    std::u16string last() {
        auto text = static_cast<jstring>(
            env->GetStaticObjectField(probe, env->GetStaticFieldID(probe, "last", "Ljava/lang/String;")));
        if (!text) return u"<null>";
        const jchar* chars = env->GetStringChars(text, nullptr);
        std::u16string out(reinterpret_cast<const char16_t*>(chars), size_t(env->GetStringLength(text)));
        env->ReleaseStringChars(text, chars);
        env->DeleteLocalRef(text);
        return out;
    }
    size_t logLines(const std::string& containing) {
        size_t n = 0;
        for (const auto& line : stage::LogCapture::get().lines())
            if (line.find(containing) != std::string::npos) ++n;
        return n;
    }
    JniHost& host() { return JniHost::get(); }

    JNIEnv* env = nullptr;
    jclass probe = nullptr;
};

}  // namespace

TEST_F(JniHostTest, ArgumentsArriveAsJavaValues) {
    host().callVoid(kProbe, "push", "(Ljava/lang/String;II)V", {std::string("\xE5\xA7\x9C"), 8, 1});
    EXPECT_EQ(getInt("calls"), 1);
    EXPECT_EQ(last(), u"\u59DC");
    EXPECT_EQ(getInt("a"), 8);
    EXPECT_EQ(getInt("b"), 1);
    EXPECT_TRUE(host().callBool(kProbe, "yes", "()Z", {}));
}

// Modified UTF-8, which NewStringUTF expects, writes a NUL as C0 80 and U+1F36A as two three-byte
// surrogates, so plain UTF-8 handed over as it is would arrive wrong. In the last row FF and C0
// become one U+FFFD each, and the cut-off E6 9A becomes a single one.
TEST_F(JniHostTest, TextIsConvertedNotPassedAsModifiedUtf8) {
    struct Case {
        const char* what;
        std::string utf8;
        std::u16string java;
    };
    const Case cases[] = {
        {"empty", "", u""},
        {"four-byte character", "a\xF0\x9F\x8D\xAA" "b", u"a\U0001F36Ab"},
        {"NUL inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"invalid bytes", "x\xFF\xC0y\xE6\x9A", u"x\uFFFD\uFFFDy\uFFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host().callVoid(kProbe, "text", "(Ljava/lang/String;)V", {c.utf8});
        EXPECT_EQ(last(), c.java);
    }
}

// Nothing reaches Java when the arguments do not fit the signature, or the
// signature carries a kind the bridge does not pass.
TEST_F(JniHostTest, ArgumentsThatDoNotFitAreNotSent) {
    struct Case {
        const char* what;
        const char* method;
        const char* signature;
        std::vector<stage::HostArg> args;
    };
    const Case cases[] = {
        {"too few", "push", "(Ljava/lang/String;II)V", {std::string("x"), 8}},
        {"too many", "text", "(Ljava/lang/String;)V", {std::string("x"), 1}},
        {"wrong kind", "text", "(Ljava/lang/String;)V", {1}},
        {"unsupported kind", "wide", "(J)V", {1}},
        {"boolean asked of a void method", "text", "(Ljava/lang/String;)V", {std::string("x")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The label picks the call here, so this text and the one in the table must stay equal;
        // otherwise the row would go through callVoid, where its arguments do fit, and reach Java.
        if (std::string(c.what) == "boolean asked of a void method")
            EXPECT_FALSE(host().callBool(kProbe, c.method, c.signature, c.args));
        else
            host().callVoid(kProbe, c.method, c.signature, c.args);
        EXPECT_EQ(getInt("calls"), 0);
    }
    // Once per method and signature: push, text and wide.
    EXPECT_EQ(logLines("do not fit"), 3u);
    // Three of the five rows above share text's one line. The same mismatch again must add none.
    host().callVoid(kProbe, "text", "(Ljava/lang/String;)V", {1});
    EXPECT_EQ(logLines("do not fit"), 3u);
}

TEST_F(JniHostTest, FailedLookupsDoNothingAnswerFalseAndAreLoggedOnce) {
    for (int i = 0; i < 3; ++i) {
        host().callVoid("org/vanterhall/jnitest/Missing", "text", "(Ljava/lang/String;)V", {std::string("x")});
        EXPECT_FALSE(host().callBool(kProbe, "isLoadedRewardedVideoAd", "()Z", {}));
        // The probe does have a method "text", but it takes a String and returns nothing, so a
        // search by name alone would find it.
        EXPECT_FALSE(host().callBool(kProbe, "text", "()Z", {})) << "the signature is part of the lookup";
        // A failed JNI lookup leaves a Java exception pending, and most JNI calls are not allowed
        // until it is cleared. The host has to clear it before it returns.
        EXPECT_FALSE(env->ExceptionCheck());
    }
    EXPECT_EQ(logLines("no class org/vanterhall/jnitest/Missing"), 1u);
    EXPECT_EQ(logLines("no method isLoadedRewardedVideoAd()Z"), 1u);
    EXPECT_EQ(logLines("no method text()Z"), 1u);
    EXPECT_EQ(getInt("calls"), 0);
}

// The logged text is the exception's class name and message, and the caller sees only false.
TEST_F(JniHostTest, AnExceptionFromTheHostIsClearedAndLogged) {
    EXPECT_FALSE(host().callBool(kProbe, "boom", "()Z", {}));
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(logLines("boom threw java.lang.IllegalStateException: probe fault"), 1u);
    EXPECT_TRUE(host().callBool(kProbe, "yes", "()Z", {})) << "the next call works";
}

TEST_F(JniHostTest, AThreadTheVmDoesNotKnowIsDropped) {
    // Starts as true, so that false after the join can only have come from callBool. The new
    // thread was never attached to the VM and has no environment of its own. Its two calls share
    // one log line.
    bool answer = true;
    std::thread other([&] {
        host().callVoid(kProbe, "text", "(Ljava/lang/String;)V", {std::string("x")});
        answer = host().callBool(kProbe, "yes", "()Z", {});
    });
    other.join();
    EXPECT_FALSE(answer);
    EXPECT_EQ(getInt("calls"), 0);
    EXPECT_EQ(logLines("does not know"), 1u);
}

// Every method of a class whose static initialiser threw would fail alike:
// the error is logged once, with its cause, and no method is called missing.
TEST_F(JniHostTest, AClassWhoseInitialiserThrowsIsLoggedOnceWithItsError) {
    const std::string broken = "org/vanterhall/jnitest/BrokenProbe";
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "the first try runs the initialiser" : "a later try finds it failed before");
        if (round == 1) {
            // Without this the host would stay quiet about a class it has already logged. The VM,
            // unlike the host, does not forget: it runs a failed initialiser only once, and later
            // tries get "Could not initialize class" in place of ExceptionInInitializerError.
            host().forget(env);
            stage::LogCapture::get().clear();
        }
        for (int i = 0; i < 3; ++i) {
            host().callVoid(broken, "text", "(Ljava/lang/String;)V", {std::string("x")});
            EXPECT_FALSE(host().callBool(broken, "yes", "()Z", {}));
            EXPECT_FALSE(env->ExceptionCheck());
        }
        EXPECT_EQ(logLines("class " + broken + " cannot be initialised"), 1u);
        EXPECT_EQ(logLines("initialiser fault"), 1u);
        EXPECT_EQ(logLines(round == 0 ? "java.lang.ExceptionInInitializerError" : "Could not initialize class"), 1u);
        // FindClass does not run the initialiser, but looking up a static method does. The failure
        // therefore shows up as a failed method lookup, and the host must tell it from a method
        // that does not exist.
        EXPECT_EQ(logLines("no method"), 0u);
        EXPECT_EQ(logLines("no class"), 0u);
    }
    EXPECT_TRUE(host().callBool(kProbe, "yes", "()Z", {})) << "other classes still work";
}
