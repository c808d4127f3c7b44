import java.awt.FontMetrics;
import java.awt.Graphics;

/** The text scrolls right to left and comes round again "horizontal" pixels after it has gone. */
public class t2 extends ver {
    private int x = Integer.MIN_VALUE, gap;

    protected void setup() {
        gap = Math.max(0, intParam("horizontal", 30));
    }

    protected void step(int w, int h) {
        int textWidth = getFontMetrics(font).stringWidth(text);
        if (x == Integer.MIN_VALUE || x < -textWidth - gap) x = w;
        x -= 2;
    }

    protected void draw(Graphics g, FontMetrics fm, int w, int h) {
        g.drawString(text, x == Integer.MIN_VALUE ? w : x, middleBaseline(fm, h));
    }
}
