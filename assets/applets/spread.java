import java.awt.FontMetrics;
import java.awt.Graphics;

/** The letters spread apart up to "spreaddist" pixels each and close up again. */
public class spread extends ver {
    private int distance, most, change = 1;

    protected void setup() {
        most = Math.max(1, intParam("spreaddist", 10));
    }

    protected void step(int w, int h) {
        distance += change;
        if (distance >= most || distance <= 0) change = -change;
    }

    protected void draw(Graphics g, FontMetrics fm, int w, int h) {
        int width = fm.stringWidth(text) + distance * Math.max(0, text.length() - 1);
        int x = (w - width) / 2, base = middleBaseline(fm, h);
        for (int i = 0; i < text.length(); i++) {
            String c = text.substring(i, i + 1);
            g.drawString(c, x, base);
            x += fm.stringWidth(c) + distance;
        }
    }
}
