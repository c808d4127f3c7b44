import java.awt.FontMetrics;
import java.awt.Graphics;

/** The letters ride a sine wave "jumpheight" pixels high that moves on "vertical" tenths of a turn a step. */
public class wavy extends ver {
    private int jumpHeight, change;
    private double phase;

    protected void setup() {
        jumpHeight = intParam("jumpheight", 21);
        change = Math.max(1, intParam("vertical", 3));
    }

    protected void step(int w, int h) {
        phase += change * 0.1;
    }

    protected void draw(Graphics g, FontMetrics fm, int w, int h) {
        int x = Math.max(0, (w - fm.stringWidth(text)) / 2), base = middleBaseline(fm, h);
        for (int i = 0; i < text.length(); i++) {
            String c = text.substring(i, i + 1);
            g.drawString(c, x, base + (int) (Math.sin(phase + i * 0.5) * jumpHeight / 2));
            x += fm.stringWidth(c);
        }
    }
}
