package org.vanterhall.jnitest;

/** A host class whose static initialiser throws: none of its methods can run. */
public final class BrokenProbe {
    static final int READY;

    static {
        if (Boolean.parseBoolean("true")) {
            throw new IllegalStateException("initialiser fault");
        }
        READY = 1;
    }

    private BrokenProbe() {}

    public static void text(String s) {}

    public static boolean yes() {
        return true;
    }
}
