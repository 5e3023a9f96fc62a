package org.vanterhall.stage;

/**
 * The engine's entry for a Java host.
 *
 * <p>{@link #start} once; the thread that calls it is the main thread, and
 * frames ({@link #frame}, {@link #advance}) run only there (from any other
 * thread, or before start, they are ignored and logged once). Every other
 * call may come from any thread at any time, before start too: on the main
 * thread it takes effect at once; from any other it is queued and takes
 * effect at the main thread's next frame, in order, also while the game is
 * in the background. The natives of the host activity behave the same way
 * ({@code isJapan} answers at once).
 *
 * <p>Engine log lines come back through {@link #setLogListener}, keyboard
 * requests through {@link #setKeyboardListener}, both on the main thread.
 */
public final class HostLoop {
    public static final int BEGAN = 0, MOVED = 1, ENDED = 2, CANCELLED = 3;

    public interface LogListener {
        void line(String text);
    }

    /** Hears an edit box of the game open (show the soft keyboard) and close (hide it). */
    public interface KeyboardListener {
        void keyboard(boolean open, String text);
    }

    private static volatile LogListener listener;
    private static volatile KeyboardListener keyboardListener;

    private HostLoop() {}

    /** Null puts the default back: lines go to standard error. */
    public static void setLogListener(LogListener l) {
        listener = l;
    }

    public static void setKeyboardListener(KeyboardListener l) {
        keyboardListener = l;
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

    // Called by the library when an edit box opens or closes, with its text.
    static void keyboard(boolean open, String text) {
        KeyboardListener l = keyboardListener;
        if (l != null) {
            l.keyboard(open, text);
        }
    }

    /**
     * Starts the game. {@code packageRoot} is a folder of the file system
     * that holds {@code res/}; {@code writableDir} is where saved progress
     * goes; {@code language} is the device language code (9 Japanese).
     */
    public static native void start(String packageRoot, String writableDir, int language);

    /** One frame of exactly 1/60 s. */
    public static native void frame();

    /**
     * The real time since the last call: as many 1/60 s frames as it holds,
     * the remainder carried to the next call; at most 0.25 s counts per
     * call. For displays that do not run at 60 Hz.
     */
    public static native void advance(double seconds);

    /** A touch in design coordinates: 640 x 1136, origin at the bottom left, y up. */
    public static native void touch(int phase, float x, float y);

    public static native void background();

    public static native void foreground();

    /** The accelerometer, in g, along the engine's axes (see the README). */
    public static native void acceleration(float x, float y, float z);

    /**
     * Text typed into the open edit box; a line feed ends editing, as Return
     * does, and what follows it in the same call is dropped.
     */
    public static native void insertText(String text);

    /** Deletes the last character of the open edit box. */
    public static native void deleteBackward();
}
