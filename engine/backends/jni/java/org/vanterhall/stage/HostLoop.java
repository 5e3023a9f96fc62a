package org.vanterhall.stage;

/**
 * The engine's entry for a Java host: start once, then frames, touches and
 * the move to the background and back, all on the thread that started it.
 * Engine log lines come back through {@link #log}.
 */
public final class HostLoop {
    public static final int BEGAN = 0, MOVED = 1, ENDED = 2, CANCELLED = 3;

    public interface LogListener {
        void line(String text);
    }

    private static volatile LogListener listener;

    private HostLoop() {}

    public static void setLogListener(LogListener l) {
        listener = l;
    }

    // Called by the library for each engine log line.
    static void log(String line) {
        LogListener l = listener;
        if (l != null) {
            l.line(line);
        } else {
            System.err.println(line);
        }
    }

    public static native void start(String packageRoot, String writableDir, int language);

    public static native void frame();

    public static native void touch(int phase, float x, float y);

    public static native void background();

    public static native void foreground();
}
