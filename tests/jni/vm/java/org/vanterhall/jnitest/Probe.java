package org.vanterhall.jnitest;

/** Static methods the JNI backend's tests call; the tests read the fields back. */
public final class Probe {
    public static int calls;
    public static String last;
    public static int a;
    public static int b;

    private Probe() {}

    public static void text(String s) {
        calls++;
        last = s;
    }

    public static void push(String s, int x, int y) {
        calls++;
        last = s;
        a = x;
        b = y;
    }

    public static boolean yes() {
        calls++;
        return true;
    }

    public static boolean boom() {
        calls++;
        throw new IllegalStateException("probe fault");
    }

    public static void wide(long value) {
        calls++;
    }
}
