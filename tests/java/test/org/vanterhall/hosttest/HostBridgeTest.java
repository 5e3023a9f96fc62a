package org.vanterhall.hosttest;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Collections;
import java.util.Comparator;
import java.util.List;
import java.util.function.Consumer;
import java.util.stream.Stream;
import org.vanterhall.escape.AppActivity;
import org.vanterhall.stage.HostLoop;

/**
 * Loads the game's shared library into this VM, starts it through the host
 * entry and plays it by touch, checking from the host's side every call the
 * library makes and every native it exports.
 *
 * Arguments: the library's absolute path, the package root, and "full" (a
 * host with every method, device language 0) or "bare" (a host without the
 * rewarded-video methods, device language 9).
 */
public final class HostBridgeTest {
    static final class LogLine {
        final String text;
        final Thread thread;

        LogLine(String text) {
            this.text = text;
            this.thread = Thread.currentThread();
        }
    }

    // Screen points of the controls, in design coordinates (640 x 1136).
    static final float[] TITLE = {320, 568};
    static final float[] MENU = {594, 1006};
    static final float[] MENU_HINT = {320, 880};
    static final float[] MENU_CLOSE = {560, 1040};
    static final float[] MENU_OTHER_APPS = {200, 210};
    static final float[] MENU_SHARE = {440, 210};
    static final float[] MENU_REVIEW = {320, 330};
    static final float[] DIALOG_YES = {180, 398};
    static final float[] DIALOG_OK = {320, 398};
    static final float[] MEMO_TEXT = {470, 50};
    static final float[] MEMO_CLOSE = {575, 50};
    static final float[] MEMO_BLANK = {300, 600};

    static final String ABOUT_AS = "https://play.google.com/store/apps/dev?id=vanterhall.studio";
    static final String TWITTER = "https://twitter.com/vanterhall_studio";
    static final String MURSKEL = "https://play.google.com/store/apps/details?id=org.vanterhall.escape";
    static final String WARNING_ICON = "quendrivel-warning-3-240.png";
    static final String FIRST_HINT = "3000";

    static final List<LogLine> log = Collections.synchronizedList(new ArrayList<>());
    static final List<String> keyboard = Collections.synchronizedList(new ArrayList<>());
    // What the log listener does besides keeping the line, if anything.
    static volatile Consumer<String> onLine;
    static final int EARLY_CALLS = 2000;
    static int passed = 0;
    static int failed = 0;
    static Thread mainThread;
    static Path writable;
    static Path packageRoot;

    public static void main(String[] args) throws Exception {
        if (args.length != 3) {
            System.err.println("usage: HostBridgeTest LIBRARY PACKAGE_ROOT full|bare");
            System.exit(2);
        }
        mainThread = Thread.currentThread();
        packageRoot = Paths.get(args[1]);
        boolean bare = args[2].equals("bare");
        writable = Files.createTempDirectory("vanterhall-host-");
        try {
            skipTutorial();
            System.load(args[0]);
            HostLoop.setLogListener(line -> {
                log.add(new LogLine(line));
                Consumer<String> also = onLine;
                if (also != null) {
                    also.accept(line);
                }
            });
            HostLoop.setKeyboardListener((open, text) -> keyboard.add((open ? "open " : "close ") + text));
            callsBeforeStart();
            HostLoop.start(packageRoot.toString(), writable.toString(), bare ? 9 : 0);
            linesFromBeforeStart();
            if (bare) {
                bareHost();
            } else {
                fullHost();
            }
            everythingOnTheMainThread();
        } catch (Throwable t) {
            t.printStackTrace();
            failed++;
        } finally {
            deleteTree(writable);
        }
        if (failed > 0) {
            List<String> all = logSince(0);
            System.out.println("the engine's last log lines:");
            for (String line : all.subList(Math.max(0, all.size() - 100000), all.size())) {
                System.out.println("  | " + line);
            }
        }
        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }

    // ------------------------------------------------------------ the checks

    // Two threads that ask and step frames before start, as a host whose
    // threads race its start does: no crash, and no line per call kept.
    static void callsBeforeStart() throws InterruptedException {
        AppActivity activity = new AppActivity();
        Thread[] threads = new Thread[2];
        boolean[] japan = {false, false};
        for (int t = 0; t < threads.length; t++) {
            int index = t;
            threads[t] = new Thread(() -> {
                for (int i = 0; i < EARLY_CALLS; i++) {
                    japan[index] |= activity.isJapan();
                    HostLoop.frame();
                }
            });
        }
        for (Thread t : threads) {
            t.start();
        }
        activity.executeCpp("queued before start");
        for (Thread t : threads) {
            t.join();
        }
        check("before start isJapan answers false", !japan[0] && !japan[1]);
        check("before start nothing reaches the listener", log.isEmpty(), logSince(0));
    }

    static void linesFromBeforeStart() {
        List<String> all = logSince(0);
        int dropped = -1;
        for (int i = 0; i < all.size() && dropped < 0; i++) {
            if (all.get(i).matches("host: \\d+ more lines logged before start were dropped")) {
                dropped = i;
            }
        }
        check("what was dropped before start is counted", dropped >= 0, all);
        List<String> early = all.subList(0, dropped + 1);
        long asked = early.stream().filter(l -> l.contains("no native function") && l.contains("isJapan")).count();
        check("the lines logged before start reach the listener at start, a bounded few",
                asked > 0 && early.size() <= 51, early.size() + " lines");
        check("frames before start are reported once",
                early.stream().filter(l -> l.contains("frames before start are ignored")).count() == 1, early);
        int before = log.size();
        HostLoop.frame();
        check("a call queued before start runs at the first frame", logSince(before).contains("queued before start"),
                logSince(before));
    }

    // The lifecycle from the host's other threads (on Android the UI thread,
    // while frames run on the render thread): each call takes effect at the
    // next frame, once, in every combination of threads.
    static void lifecycleFromAnyThread() throws InterruptedException {
        for (int combination = 0; combination < 4; combination++) {
            boolean backgroundElsewhere = (combination & 1) != 0;
            boolean foregroundElsewhere = (combination & 2) != 0;
            String what = "background " + (backgroundElsewhere ? "from another thread" : "on the main thread")
                    + ", foreground " + (foregroundElsewhere ? "from another thread" : "on the main thread") + ": ";
            Recorder.calls.clear();
            onThread(backgroundElsewhere, HostLoop::background);
            frames(1);
            check(what + "the background takes effect by the next frame",
                    methods().equals(Arrays.asList("deletePush", "push")), snapshot());
            Recorder.calls.clear();
            onThread(foregroundElsewhere, HostLoop::foreground);
            frames(1);
            check(what + "the foreground takes effect at the next frame",
                    methods().equals(Arrays.asList("deletePush")), snapshot());
            frames(3);
            check(what + "and only once", methods().equals(Arrays.asList("deletePush")), snapshot());
        }
    }

    // Lines logged while the listener runs reach it after it returns: a
    // call into the game made from inside it, and the line saying it threw.
    static void linesFromInsideTheListener(AppActivity activity) {
        onLine = line -> {
            if (line.equals("ping from the listener")) {
                activity.executeCpp("pong from inside the listener");
            } else if (line.equals("throw from the listener")) {
                throw new IllegalStateException("listener fault");
            }
        };
        int before = log.size();
        activity.executeCpp("ping from the listener");
        activity.executeCpp("throw from the listener");
        activity.executeCpp("after both");
        onLine = null;
        List<String> lines = logSince(before);
        check("a line logged inside the listener arrives after it, and the listener's exception is logged",
                lines.size() == 5 && lines.get(0).equals("ping from the listener")
                        && lines.get(1).equals("pong from inside the listener")
                        && lines.get(2).equals("throw from the listener")
                        && lines.get(3).startsWith("host: log threw java.lang.IllegalStateException: listener fault")
                        && lines.get(4).equals("after both"), lines);
    }

    // The memo pad's note, typed through the host's keyboard: the listener
    // hears the box open and close, and the note stays in the memo.
    static void typingAMemo() throws InterruptedException {
        keyboard.clear();
        drag(630, 568, 500, 568);
        seconds(0.4);
        tap(MEMO_TEXT);
        check("the memo's text button opens the keyboard", keyboard.equals(Arrays.asList("open ")), keyboard);
        onThread(true, () -> {
            HostLoop.insertText("note: 2 cupz");
            HostLoop.deleteBackward();
            HostLoop.insertText("s");
        });
        check("text from another thread waits for the frame", keyboard.size() == 1, keyboard);
        frames(1);
        HostLoop.insertText(" \u59DC\n");
        String note = "note: 2 cups \u59DC";
        check("a line feed ends editing; the listener hears the note", keyboard.equals(Arrays.asList("open ",
                "close " + note)), keyboard);
        seconds(0.3);
        tap(MEMO_TEXT);
        check("the note stands in the memo: opening it again shows it",
                keyboard.size() == 3 && keyboard.get(2).equals("open " + note), keyboard);
        int before = log.size();
        tap(MEMO_BLANK);
        check("a touch outside the box closes the keyboard and goes on",
                keyboard.size() == 4 && keyboard.get(3).equals("close " + note)
                        && logSince(before).stream().anyMatch(l -> l.startsWith("draw count")), keyboard);
        seconds(0.3);
        tap(MEMO_CLOSE);
        seconds(0.5);
        HostLoop.insertText("nowhere");
        HostLoop.deleteBackward();
        check("with no box open typing goes nowhere", keyboard.size() == 4, keyboard);
    }

    // Readings from the sensor thread and the main one reach the engine
    // without a JNI error; that they steer Alice is the C++ entry test's
    // (HostEntryGame.TiltFromTheHostSteersAlice), which calls the same native.
    static void tiltFromAnyThread() throws InterruptedException {
        int before = log.size();
        HostLoop.acceleration(0.5f, 0f, -1f);
        onThread(true, () -> HostLoop.acceleration(-0.5f, 0f, -1f));
        frames(2);
        HostLoop.acceleration(0f, 0f, -1f);
        frames(1);
        check("tilt from either thread is taken without a word", logSince(before).stream().noneMatch(
                l -> l.startsWith("host:")), logSince(before));
    }

    static void fullHost() throws Exception {
        AppActivity activity = new AppActivity();
        check("the title hides both banners", callsNamed("hideHeaderBanner").size() == 1
                && callsNamed("hideFooterBanner").size() == 1);

        // Before the first clear the hint is scheduled as a notification.
        Recorder.calls.clear();
        HostLoop.background();
        List<Recorder.Call> calls = snapshot();
        check("background cancels, then pushes", calls.size() == 2 && calls.get(0).method.equals("deletePush")
                && calls.get(1).method.equals("push"), calls);
        check("deletePush gets 1", calls.size() > 0 && calls.get(0).args.equals(Arrays.asList(1)), calls);
        String hint = packageHintText(FIRST_HINT);
        check("push gets the Chinese hint text intact, 8 and 1",
                calls.size() > 1 && calls.get(1).args.equals(Arrays.asList(hint, 8, 1)), calls);
        Recorder.calls.clear();
        HostLoop.foreground();
        check("foreground cancels the notification", methods().equals(Arrays.asList("deletePush"))
                && Recorder.calls.get(0).args.equals(Arrays.asList(1)), snapshot());

        check("isJapan answers false for language 0", !activity.isJapan());

        lifecycleFromAnyThread();
        linesFromInsideTheListener(activity);

        // executeCpp logs its text with "%s" and nothing else.
        int before = log.size();
        activity.executeCpp(null);
        activity.executeCpp("");
        String astral = "gingerbread \uD83C\uDF6A 姜饼 done";
        activity.executeCpp(astral);
        activity.executeCpp("lone \uD800 surrogate");
        List<String> lines = logSince(before);
        check("executeCpp logs null and empty as empty lines, a 4-byte character intact, a lone surrogate as U+FFFD",
                lines.equals(Arrays.asList("", "", astral, "lone \uFFFD surrogate")), lines);

        // Into the game: banners 1.5 s after the game scene opens. The title
        // waits on a 90 Hz display, and frames from another thread are ignored.
        before = log.size();
        onThread(true, () -> {
            HostLoop.frame();
            HostLoop.advance(1.0);
        });
        frames(1);
        check("frames from another thread are ignored, and said once",
                logSince(before).stream().filter(l -> l.contains("frames from a thread other than")).count() == 1,
                logSince(before));
        for (int i = 0; i < 9 * 90; i++) {
            HostLoop.advance(1 / 90.0);
        }
        Recorder.calls.clear();
        tap(TITLE);
        seconds(5);
        check("the game scene shows the footer banner, then the header banner",
                methods().equals(Arrays.asList("showFooterBanner", "showHeaderBanner")), snapshot());

        typingAMemo();
        tiltFromAnyThread();

        // The menu's links.
        tap(MENU);
        seconds(0.6);
        Recorder.calls.clear();
        tap(MENU_OTHER_APPS);
        tap(MENU_SHARE);
        tap(MENU_REVIEW);
        List<Object> urls = new ArrayList<>();
        for (Recorder.Call c : callsNamed("jumpUrl")) {
            urls.add(c.args.get(0));
        }
        check("the menu's links open their pages", urls.equals(Arrays.asList(ABOUT_AS, TWITTER, MURSKEL)), urls);

        // The rewarded video for the hint.
        Recorder.answers.put("isLoadedRewardedVideoAd", true);
        Recorder.answers.put("isFinishRewardedVideoAd", false);
        Recorder.calls.clear();
        tap(MENU_HINT);
        seconds(1.1);
        tap(DIALOG_YES);
        check("Yes asks whether a video is ready, then shows it",
                methods().equals(Arrays.asList("isLoadedRewardedVideoAd", "showRewardedVideoAd")), snapshot());
        Recorder.calls.clear();
        frames(3);
        check("the menu polls for the end of the video every frame",
                callsNamed("isFinishRewardedVideoAd").size() == 3, snapshot());
        seconds(1.5);
        check("the offer gone, the menu's panel shows", lastPanelCall().equals("showPanelView1"), snapshot());

        // showFrameLayer: an OK dialog over the menu, which hides the panel
        // while it is open.
        Recorder.calls.clear();
        activity.showFrameLayer();
        check("showFrameLayer's dialog hides the menu's panel at once",
                panelCalls().equals(Arrays.asList("hidePanelView1")), snapshot());
        seconds(1.1);
        tap(DIALOG_OK);
        seconds(1.5);
        check("the dialog has an OK button; once it is gone the panel shows again",
                lastPanelCall().equals("showPanelView1"), panelCalls());
        check("the reward stays pending under the dialog", !callsNamed("isFinishRewardedVideoAd").isEmpty());

        // A host method that throws: cleared, logged, and the query answers false.
        Recorder.answers.put("isFinishRewardedVideoAd", true);
        Recorder.throwing.add("isFinishRewardedVideoAd");
        before = log.size();
        frames(1);
        Recorder.throwing.clear();
        Recorder.answers.put("isFinishRewardedVideoAd", false);
        check("an exception from the host is cleared and logged",
                logSince(before).stream().anyMatch(l -> l.contains("isFinishRewardedVideoAd threw")
                        && l.contains("host fault")), logSince(before));
        frames(1);
        check("no hint while the query threw", !hintOpenInSavedTable(FIRST_HINT));

        // Closing the menu asks for an interstitial; the pending reward is no
        // longer polled.
        Recorder.calls.clear();
        tap(MENU_CLOSE);
        List<Recorder.Call> inters = callsNamed("showIntersAd");
        check("closing the menu asks for an interstitial, with no argument",
                inters.size() == 1 && inters.get(0).args.isEmpty(), snapshot());
        seconds(1);
        Recorder.calls.clear();
        frames(3);
        check("with the menu closed the pending reward is not polled",
                callsNamed("isFinishRewardedVideoAd").isEmpty(), snapshot());

        // provideIncentive from the host releases the hint and saves at once.
        activity.provideIncentive();
        check("provideIncentive releases the current hint and saves the tables", hintOpenInSavedTable(FIRST_HINT));

        // A second Java thread: the calls take effect on the main thread only.
        before = log.size();
        boolean[] japan = {true};
        Thread other = new Thread(() -> {
            activity.executeCpp("from the other thread");
            activity.showFrameLayer();
            japan[0] = activity.isJapan();
        });
        other.start();
        other.join();
        check("isJapan answers at once from another thread", !japan[0]);
        check("nothing runs on the other thread", logSince(before).isEmpty(), logSince(before));
        Recorder.calls.clear();
        frames(1);
        List<String> after = logSince(before);
        check("the other thread's calls run at the next frame", after.contains("from the other thread"), after);
    }

    static void bareHost() throws Exception {
        AppActivity activity = new AppActivity();
        check("isJapan answers true for language 9", activity.isJapan());

        seconds(9);
        tap(TITLE);
        seconds(5);
        tap(MENU);
        seconds(0.6);
        for (int round = 0; round < 2; round++) {
            Recorder.calls.clear();
            int before = log.size();
            tap(MENU_HINT);
            seconds(1.1);
            tap(DIALOG_YES);
            check("round " + round + ": without the rewarded-video methods nothing is shown",
                    callsNamed("showRewardedVideoAd").isEmpty() && callsNamed("isLoadedRewardedVideoAd").isEmpty(),
                    snapshot());
            long lookups = logSince(before).stream()
                    .filter(l -> l.contains("isLoadedRewardedVideoAd") && l.contains("no method")).count();
            check("round " + round + ": the failed lookup is logged once", lookups == (round == 0 ? 1 : 0),
                    logSince(before));
            Recorder.calls.clear();
            seconds(1.1);
            check("round " + round + ": no dialog before 1.2 s: the menu's panel is on show",
                    lastPanelCall().equals("showPanelView1"), panelCalls());
            seconds(0.3);
            check("round " + round + ": then the missing-advert dialog, which hides the panel",
                    lastPanelCall().equals("hidePanelView1"), snapshot());
            seconds(1.2);
            tap(DIALOG_OK);
            seconds(1.5);
            check("round " + round + ": its OK closes it", lastPanelCall().equals("showPanelView1"), snapshot());
        }
        check("the reward is never polled", callsNamed("isFinishRewardedVideoAd").isEmpty());
    }

    static void everythingOnTheMainThread() {
        boolean calls = true;
        synchronized (Recorder.calls) {
            for (Recorder.Call c : Recorder.calls) {
                calls &= c.thread == mainThread;
            }
        }
        boolean lines = true;
        synchronized (log) {
            for (LogLine l : log) {
                lines &= l.thread == mainThread;
            }
        }
        check("every host call came on the main thread", calls);
        check("every log line came on the main thread", lines);
    }

    // ------------------------------------------------------------ driving

    static void frames(int n) {
        for (int i = 0; i < n; i++) {
            HostLoop.frame();
        }
    }

    static void seconds(double s) {
        frames((int) Math.round(s * 60));
    }

    static void tap(float[] at) {
        HostLoop.touch(HostLoop.BEGAN, at[0], at[1]);
        HostLoop.touch(HostLoop.ENDED, at[0], at[1]);
    }

    static void drag(float x1, float y1, float x2, float y2) {
        HostLoop.touch(HostLoop.BEGAN, x1, y1);
        frames(1);
        for (int i = 1; i <= 4; i++) {
            HostLoop.touch(HostLoop.MOVED, x1 + (x2 - x1) * i / 4, y1 + (y2 - y1) * i / 4);
            frames(1);
        }
        HostLoop.touch(HostLoop.ENDED, x2, y2);
    }

    static void onThread(boolean elsewhere, Runnable call) throws InterruptedException {
        if (!elsewhere) {
            call.run();
            return;
        }
        Thread other = new Thread(call);
        other.start();
        other.join();
    }

    // ------------------------------------------------------------ helpers

    static void check(String what, boolean ok) {
        check(what, ok, null);
    }

    static void check(String what, boolean ok, Object seen) {
        if (ok) {
            passed++;
            System.out.println("ok    " + what);
        } else {
            failed++;
            System.out.println("FAIL  " + what + (seen != null ? "  (saw " + seen + ")" : ""));
        }
    }

    static List<Recorder.Call> snapshot() {
        synchronized (Recorder.calls) {
            return new ArrayList<>(Recorder.calls);
        }
    }

    static List<String> methods() {
        List<String> out = new ArrayList<>();
        for (Recorder.Call c : snapshot()) {
            out.add(c.method);
        }
        return out;
    }

    static List<String> panelCalls() {
        List<String> out = new ArrayList<>();
        for (String m : methods()) {
            if (m.contains("PanelView")) {
                out.add(m);
            }
        }
        return out;
    }

    static String lastPanelCall() {
        List<String> panels = panelCalls();
        return panels.isEmpty() ? "" : panels.get(panels.size() - 1);
    }

    static List<Recorder.Call> callsNamed(String method) {
        List<Recorder.Call> out = new ArrayList<>();
        for (Recorder.Call c : snapshot()) {
            if (c.method.equals(method)) {
                out.add(c);
            }
        }
        return out;
    }

    static List<String> logSince(int index) {
        synchronized (log) {
            List<String> out = new ArrayList<>();
            for (LogLine l : log.subList(Math.min(index, log.size()), log.size())) {
                out.add(l.text);
            }
            return out;
        }
    }

    static List<String> readTable(Path file) throws IOException {
        return Files.readAllLines(file, StandardCharsets.UTF_8);
    }

    // A first play would open the tutorial; the saved condition table says it was seen.
    static void skipTutorial() throws IOException {
        List<String> rows = readTable(packageRoot.resolve("res/CsvData/Condition.csv"));
        List<String> header = Arrays.asList(rows.get(0).split(",", -1));
        int column = header.indexOf("isComplate");
        List<String> out = new ArrayList<>();
        for (String row : rows) {
            if (row.isEmpty()) {
                continue;
            }
            String[] cells = row.split(",", -1);
            if (cells[0].equals("2001")) {
                cells[column] = "1";
            }
            out.add(String.join(",", cells));
        }
        // As the game writes its tables: no line feed after the last row.
        Files.write(writable.resolve("Condition.csv"), String.join("\n", out).getBytes(StandardCharsets.UTF_8));
    }

    static String[] row(List<String> rows, String id) {
        for (String row : rows) {
            String[] cells = row.split(",", -1);
            if (cells[0].equals(id)) {
                return cells;
            }
        }
        throw new IllegalStateException("no row " + id);
    }

    static String packageHintText(String id) throws IOException {
        List<String> rows = readTable(packageRoot.resolve("res/CsvData/Hint.csv"));
        int column = Arrays.asList(rows.get(0).split(",", -1)).indexOf("text");
        return row(rows, id)[column].replace("\\n", "\n");
    }

    static boolean hintOpenInSavedTable(String id) throws IOException {
        Path saved = writable.resolve("Hint.csv");
        if (!Files.exists(saved)) {
            return false;
        }
        List<String> rows = readTable(saved);
        int column = Arrays.asList(rows.get(0).split(",", -1)).indexOf("isOpen");
        return row(rows, id)[column].equals("1");
    }

    static void deleteTree(Path root) throws IOException {
        if (root == null || !Files.exists(root)) {
            return;
        }
        try (Stream<Path> paths = Files.walk(root)) {
            for (Path p : (Iterable<Path>) paths.sorted(Comparator.reverseOrder())::iterator) {
                Files.delete(p);
            }
        }
    }
}
