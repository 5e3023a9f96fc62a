package org.vanterhall.hosttest;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.List;
import java.util.Map;
import java.util.Set;
import java.util.concurrent.ConcurrentHashMap;

/** What the test host's static methods were called with, and what they answer. */
public final class Recorder {
    public static final class Call {
        public final String method;
        public final List<Object> args;
        public final Thread thread;

        Call(String method, Object[] args) {
            this.method = method;
            this.args = Arrays.asList(args);
            this.thread = Thread.currentThread();
        }

        @Override
        public String toString() {
            return method + args;
        }
    }

    public static final List<Call> calls = Collections.synchronizedList(new ArrayList<>());
    public static final Map<String, Boolean> answers = new ConcurrentHashMap<>();
    // Methods that throw when called.
    public static final Set<String> throwing = ConcurrentHashMap.newKeySet();

    private Recorder() {}

    public static void record(String method, Object... args) {
        calls.add(new Call(method, args));
        if (throwing.contains(method)) {
            throw new IllegalStateException("host fault in " + method);
        }
    }

    public static boolean ask(String method) {
        record(method);
        return answers.getOrDefault(method, false);
    }
}
