import java.applet.Applet;
import java.awt.Color;
import java.awt.Font;
import java.awt.FontMetrics;
import java.awt.Graphics;
import java.awt.Image;

/**
 * The shared base of the text effects: reads the parameters every effect
 * takes ("text", "speed", "font", "fontsize", "style", "color",
 * "background"), runs a thread that moves the effect one step every "speed"
 * milliseconds and paints each frame through an off-screen picture.
 */
public abstract class ver extends Applet implements Runnable {
    public static final String VERSION = "1.1";

    protected String text;
    protected int speed;
    protected Font font;
    protected Color textColor;
    protected Color backColor;

    private Thread runner;
    private Image buffer;
    private int bufferWidth, bufferHeight;

    public void init() {
        text = param("text", "");
        speed = intParam("speed", 100);
        font = myFont.make(param("font", "Helvetica"), intParam("fontsize", 14), param("style", ""));
        textColor = createColor.parse(param("color", "0,0,0"), Color.black);
        backColor = createColor.parse(param("background", "255,255,255"), Color.white);
        setBackground(backColor);
        setup();
    }

    protected String param(String name, String fallback) {
        String value = getParameter(name);
        return value == null ? fallback : value;
    }

    protected int intParam(String name, int fallback) {
        try {
            return Integer.parseInt(param(name, "").trim());
        } catch (NumberFormatException e) {
            return fallback;
        }
    }

    /** Reads the effect's own parameters. */
    protected void setup() {
    }

    /** Milliseconds between two steps. */
    protected int delay() {
        return Math.max(10, speed);
    }

    /** Moves the effect on by one step. */
    protected abstract void step(int width, int height);

    /** Draws one frame; the graphics hold the font and the text colour. */
    protected abstract void draw(Graphics g, FontMetrics fm, int width, int height);

    public void start() {
        if (runner == null) {
            runner = new Thread(this);
            runner.start();
        }
    }

    public void stop() {
        runner = null;
    }

    public void run() {
        Thread me = Thread.currentThread();
        while (runner == me) {
            step(getSize().width, getSize().height);
            repaint();
            try {
                Thread.sleep(delay());
            } catch (InterruptedException e) {
                return;
            }
        }
    }

    public void update(Graphics g) {
        paint(g);
    }

    public void paint(Graphics g) {
        int w = getSize().width, h = getSize().height;
        if (w <= 0 || h <= 0) return;
        if (buffer == null || bufferWidth != w || bufferHeight != h) {
            buffer = createImage(w, h);
            bufferWidth = w;
            bufferHeight = h;
        }
        Graphics b = buffer.getGraphics();
        b.setColor(backColor);
        b.fillRect(0, 0, w, h);
        b.setFont(font);
        b.setColor(textColor);
        draw(b, b.getFontMetrics(), w, h);
        b.dispose();
        g.drawImage(buffer, 0, 0, this);
    }

    /** The baseline that centres one line of text vertically. */
    protected static int middleBaseline(FontMetrics fm, int height) {
        return (height - fm.getHeight()) / 2 + fm.getAscent();
    }
}
