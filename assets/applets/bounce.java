import java.awt.FontMetrics;
import java.awt.Graphics;

/** The text bounces off the applet's edges: "startposition", "horizontal" and "vertical" steps. */
public class bounce extends ver {
    private int x, y = -1, dx, dy;

    protected void setup() {
        x = intParam("startposition", 20);
        dx = intParam("horizontal", 5);
        dy = intParam("vertical", 1);
    }

    protected void step(int w, int h) {
        FontMetrics fm = getFontMetrics(font);
        int textWidth = fm.stringWidth(text);
        if (y < 0) y = middleBaseline(fm, h);
        x += dx;
        y += dy;
        if (x < 0 || x + textWidth > w) { dx = -dx; x = Math.max(0, Math.min(x, w - textWidth)); }
        if (y - fm.getAscent() < 0 || y + fm.getDescent() > h) {
            dy = -dy;
            y = Math.max(fm.getAscent(), Math.min(y, h - fm.getDescent()));
        }
    }

    protected void draw(Graphics g, FontMetrics fm, int w, int h) {
        g.drawString(text, x, y < 0 ? middleBaseline(fm, h) : y);
    }
}
