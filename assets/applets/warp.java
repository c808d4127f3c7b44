import java.awt.Font;
import java.awt.FontMetrics;
import java.awt.Graphics;

/** The text grows from "focalsize" points by "sizechange" a step until it fills the applet, then starts again. */
public class warp extends ver {
    private int size, change, focal;

    protected void setup() {
        change = Math.max(1, intParam("sizechange", 1));
        focal = Math.max(1, intParam("focalsize", 10));
        size = focal;
    }

    protected void step(int w, int h) {
        size += change;
        FontMetrics fm = getFontMetrics(font.deriveFont((float) size));
        if (fm.stringWidth(text) > w || fm.getHeight() > h) size = focal;
    }

    protected void draw(Graphics g, FontMetrics fm, int w, int h) {
        Font sized = font.deriveFont((float) size);
        g.setFont(sized);
        FontMetrics m = g.getFontMetrics();
        g.drawString(text, (w - m.stringWidth(text)) / 2, middleBaseline(m, h));
    }
}
