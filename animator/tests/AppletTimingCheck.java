// Runs the animation applet as a page would (its parameters from the tag,
// init, start) and watches which picture it shows and when: the delay before
// restarting and the number of repeats are kept. Exits with 1 and says why
// when a case fails. Run with -Djava.awt.headless=false: the applet needs no
// display until it is shown, and is never shown here.
import java.applet.Applet;
import java.applet.AppletContext;
import java.applet.AppletStub;
import java.applet.AudioClip;
import java.awt.Image;
import java.awt.image.BufferedImage;
import java.io.InputStream;
import java.lang.reflect.Field;
import java.net.URL;
import java.util.ArrayList;
import java.util.Enumeration;
import java.util.HashMap;
import java.util.Iterator;
import java.util.List;
import java.util.Map;

public class AppletTimingCheck {
    // One picture shown: its index and when, in milliseconds from the start.
    static final class Shown {
        final int frame;
        final long at;
        Shown(int frame, long at) {
            this.frame = frame;
            this.at = at;
        }
        public String toString() {
            return frame + "@" + at;
        }
    }

    // The applet, noting each picture it shows (every change of picture repaints).
    public static final class Probe extends brananim {
        final List<Shown> shown = new ArrayList<Shown>();
        final long start = System.nanoTime();
        private Field current;

        public void repaint() {
            try {
                if (current == null) {
                    current = brananim.class.getDeclaredField("current");
                    current.setAccessible(true);
                }
                int frame = current.getInt(this);
                synchronized (shown) {
                    shown.add(new Shown(frame, (System.nanoTime() - start) / 1000000));
                }
            } catch (ReflectiveOperationException e) {
                throw new RuntimeException(e);
            }
        }

        List<Shown> seen() {
            synchronized (shown) {
                return new ArrayList<Shown>(shown);
            }
        }
    }

    // The page's side: every picture is one pixel, nothing else is offered.
    static final AppletContext context = new AppletContext() {
        public AudioClip getAudioClip(URL url) { return null; }
        public Image getImage(URL url) { return new BufferedImage(1, 1, BufferedImage.TYPE_INT_RGB); }
        public Applet getApplet(String name) { return null; }
        public Enumeration<Applet> getApplets() { return null; }
        public void showDocument(URL url) {}
        public void showDocument(URL url, String target) {}
        public void showStatus(String status) {}
        public void setStream(String key, InputStream stream) {}
        public InputStream getStream(String key) { return null; }
        public Iterator<String> getStreamKeys() { return null; }
    };

    static Probe run(final Map<String, String> params) throws Exception {
        final Probe applet = new Probe();
        applet.setStub(new AppletStub() {
            public boolean isActive() { return true; }
            public URL getDocumentBase() {
                try {
                    return new URL("file:///page/index.htm");
                } catch (java.net.MalformedURLException e) {
                    throw new RuntimeException(e);
                }
            }
            public URL getCodeBase() { return getDocumentBase(); }
            public String getParameter(String name) { return params.get(name); }
            public AppletContext getAppletContext() { return context; }
            public void appletResize(int width, int height) {}
        });
        return applet;
    }

    static Map<String, String> tag(String pause, String endDelay, String repeat) {
        Map<String, String> p = new HashMap<String, String>();
        p.put("imagelist", "a.gif,b.gif");
        p.put("pause", pause);
        p.put("enddelay", endDelay);
        if (repeat != null) p.put("repeat", repeat);
        return p;
    }

    // Starts the applet (two pictures) and waits until it has shown `until`
    // pictures (or 20 s have passed), then `quiet` milliseconds more.
    static List<Shown> watch(Map<String, String> params, int until, long quiet) throws Exception {
        Probe applet = run(params);
        applet.init();
        applet.start();
        long deadline = System.currentTimeMillis() + 20000;
        while (applet.seen().size() < until && System.currentTimeMillis() < deadline) Thread.sleep(5);
        Thread.sleep(quiet);
        applet.stop();
        return applet.seen();
    }

    static int failures = 0;

    static void check(boolean ok, String what, List<Shown> seen) {
        if (ok) return;
        System.out.println("FAILED: " + what + "; shown: " + seen);
        ++failures;
    }

    static List<Integer> frames(List<Shown> seen) {
        List<Integer> out = new ArrayList<Integer>();
        for (Shown s : seen) out.add(s.frame);
        return out;
    }

    public static void main(String[] args) throws Exception {
        // Repeat once: two rounds, then the last picture stays. The picture
        // shown at init comes first.
        List<Shown> once = watch(tag("100", "700", "1"), 4, 1500);
        check(frames(once).toString().equals("[0, 1, 0, 1]"), "repeat 1 shows two rounds and stops", once);
        if (once.size() >= 3) {
            long first = once.get(1).at - once.get(0).at, restart = once.get(2).at - once.get(1).at;
            check(first >= 95, "each picture stays for the pause", once);
            check(restart >= 795, "the last picture stays for the pause and the end delay", once);
        }

        // Repeat 0: one round.
        List<Shown> none = watch(tag("50", "0", "0"), 2, 1000);
        check(frames(none).toString().equals("[0, 1]"), "repeat 0 shows one round and stops", none);

        // Without repeat (or with a value that is no number) it goes on.
        for (String repeat : new String[] {null, "", "x"}) {
            List<Shown> endless = watch(tag("20", "", repeat), 9, 0);
            check(endless.size() >= 9 && frames(endless).subList(0, 5).toString().equals("[0, 1, 0, 1, 0]"),
                  "without a repeat count (" + repeat + ") it never stops", endless);
        }

        if (failures > 0) System.exit(1);
        System.out.println("applet timing: all cases passed");
    }
}
