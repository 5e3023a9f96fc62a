package org.vanterhall.stagebench;

/** Static methods the JNI benchmark calls: as little work as a call can be. */
public final class Echo {
    static int pings;
    static boolean ready = true;
    static int textLength;

    private Echo() {}

    public static void ping() {
        pings++;
    }

    public static boolean ready() {
        return ready;
    }

    public static void text(String s) {
        textLength = s.length();
    }
}
