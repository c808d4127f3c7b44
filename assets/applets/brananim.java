// The animation applet: shows the pictures of "imagelist" in turn, "pause"
// milliseconds apart, each with its caption from "captionlist" below it, on
// the "bg" colour. After the last picture it waits "enddelay" milliseconds
// more before starting again; with "repeat" it starts again that many times
// and then keeps showing the last picture (without it, for ever). The other
// parameters of the tag are not used here.
import java.applet.Applet;
import java.awt.BorderLayout;
import java.awt.Color;
import java.awt.Graphics;
import java.awt.Image;
import java.util.StringTokenizer;
import java.util.Vector;

public class brananim extends Applet implements Runnable {
    private final Vector<Image> images = new Vector<Image>();
    private final Vector<String> captions = new Vector<String>();
    private int pause = 500;
    private int endDelay = 0;
    private int repeat = -1;  // starts again for ever
    private int restarts = 0;  // how often it started again so far
    private int current = 0;
    private volatile Thread runner;
    private final WrappingLabel caption = new WrappingLabel("");

    public void init() {
        setLayout(new BorderLayout());
        Color bg = colour(getParameter("bg"));
        if (bg != null) {
            setBackground(bg);
            caption.setBackground(bg);
        }
        add(caption, BorderLayout.SOUTH);
        pause = number(getParameter("pause"), 500);
        endDelay = Math.max(0, number(getParameter("enddelay"), 0));
        repeat = number(getParameter("repeat"), -1);
        String list = getParameter("imagelist");
        if (list != null) {
            StringTokenizer items = new StringTokenizer(list, ",");
            while (items.hasMoreTokens()) images.addElement(getImage(getDocumentBase(), items.nextToken().trim()));
        }
        String texts = getParameter("captionlist");
        if (texts != null) {
            int start = 0;
            for (int bar = texts.indexOf('|'); bar >= 0; bar = texts.indexOf('|', start)) {
                captions.addElement(texts.substring(start, bar));
                start = bar + 1;
            }
            captions.addElement(texts.substring(start));
        }
        showFrame();
    }

    public void start() {
        runner = new Thread(this);
        runner.start();
    }

    public void stop() {
        runner = null;
    }

    public void run() {
        Thread me = Thread.currentThread();
        while (runner == me && images.size() > 1) {
            long wait = hold();
            if (wait < 0) return;
            try {
                Thread.sleep(Math.max(wait, 10L));
            } catch (InterruptedException e) {
                return;
            }
            if (runner != me) return;
            if (current == images.size() - 1) ++restarts;
            current = (current + 1) % images.size();
            showFrame();
        }
    }

    // How long the picture now shown stays: "pause", and after the last one
    // also "enddelay"; -1 when it is the last picture of the last round.
    private long hold() {
        if (current < images.size() - 1) return pause;
        if (repeat >= 0 && restarts >= repeat) return -1;
        return (long) pause + endDelay;
    }

    private void showFrame() {
        caption.setText(current < captions.size() ? captions.elementAt(current) : "");
        repaint();
    }

    // The picture, centred in the room above the caption. (No inner classes:
    // the page carries exactly two class files.)
    public void paint(Graphics g) {
        if (images.isEmpty()) return;
        Image image = images.elementAt(current);
        int w = image.getWidth(this), h = image.getHeight(this);
        if (w < 0 || h < 0) return;
        int room = getHeight() - caption.getHeight();
        g.drawImage(image, (getWidth() - w) / 2, Math.max(0, (room - h) / 2), this);
    }

    private static int number(String text, int otherwise) {
        try {
            return text == null ? otherwise : Integer.parseInt(text.trim());
        } catch (NumberFormatException e) {
            return otherwise;
        }
    }

    private static Color colour(String text) {
        if (text == null || !text.startsWith("#") || text.length() != 7) return null;
        try {
            return new Color(Integer.parseInt(text.substring(1), 16));
        } catch (NumberFormatException e) {
            return null;
        }
    }
}
