import java.awt.FontMetrics;
import java.awt.Graphics;

/** The text travels from the left edge to the right and starts again. */
public class traveller extends ver {
    private int x = Integer.MIN_VALUE;

    protected void step(int w, int h) {
        int textWidth = getFontMetrics(font).stringWidth(text);
        if (x == Integer.MIN_VALUE || x > w) x = -textWidth;
        x += 2;
    }

    protected void draw(Graphics g, FontMetrics fm, int w, int h) {
        g.drawString(text, x == Integer.MIN_VALUE ? 0 : x, middleBaseline(fm, h));
    }
}
