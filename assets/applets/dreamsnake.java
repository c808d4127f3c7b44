import java.awt.FontMetrics;
import java.awt.Graphics;

/** The letters snake along a wave whose height is "vertical" times a line; higher speeds move faster. */
public class dreamsnake extends ver {
    private double phase;
    private int amplitude;

    protected void setup() {
        amplitude = intParam("vertical", 2);
    }

    protected int delay() {
        // Here the speed counts up: 50 is the fastest.
        return Math.max(10, 500 / Math.max(1, speed));
    }

    protected void step(int w, int h) {
        phase += 0.2;
    }

    protected void draw(Graphics g, FontMetrics fm, int w, int h) {
        int x = Math.max(0, (w - fm.stringWidth(text)) / 2), base = middleBaseline(fm, h);
        for (int i = 0; i < text.length(); i++) {
            String c = text.substring(i, i + 1);
            int dy = (int) (Math.sin(phase + i * 0.6) * amplitude * 4);
            int dx = (int) (Math.cos(phase + i * 0.6) * amplitude);
            g.drawString(c, x + dx, base + dy);
            x += fm.stringWidth(c);
        }
    }
}
