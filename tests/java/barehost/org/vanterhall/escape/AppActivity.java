package org.vanterhall.escape;

import org.vanterhall.hosttest.Recorder;

/** A host activity without the rewarded-video methods. */
public class AppActivity {
    public native void executeCpp(String text);

    public native void provideIncentive();

    public native void showFrameLayer();

    public native boolean isJapan();

    public static void showHeaderBanner() {
        Recorder.record("showHeaderBanner");
    }

    public static void showFooterBanner() {
        Recorder.record("showFooterBanner");
    }

    public static void hideHeaderBanner() {
        Recorder.record("hideHeaderBanner");
    }

    public static void hideFooterBanner() {
        Recorder.record("hideFooterBanner");
    }

    public static void showPanelView1() {
        Recorder.record("showPanelView1");
    }

    public static void hidePanelView1() {
        Recorder.record("hidePanelView1");
    }

    public static void showPanelView2() {
        Recorder.record("showPanelView2");
    }

    public static void hidePanelView2() {
        Recorder.record("hidePanelView2");
    }

    public static void showIntersAd() {
        Recorder.record("showIntersAd");
    }

    public static void showYSZC() {
        Recorder.record("showYSZC");
    }

    public static void jumpUrl(String url) {
        Recorder.record("jumpUrl", url);
    }

    public static void push(String text, int a, int b) {
        Recorder.record("push", text, a, b);
    }

    public static void deletePush(int id) {
        Recorder.record("deletePush", id);
    }
}
