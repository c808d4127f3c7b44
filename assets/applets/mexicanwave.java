import java.awt.FontMetrics;
import java.awt.Graphics;

/** A wave runs along the text: the letters under it rise "jumpheight" pixels, moving "vertical" pixels a step. */
public class mexicanwave extends ver {
    private int jumpHeight, waveStep, wave;

    protected void setup() {
        jumpHeight = intParam("jumpheight", 20);
        waveStep = Math.max(1, intParam("vertical", 2));
    }

    protected void step(int w, int h) {
        wave += waveStep;
        if (wave > w + 60) wave = -60;
    }

    protected void draw(Graphics g, FontMetrics fm, int w, int h) {
        int x = Math.max(0, (w - fm.stringWidth(text)) / 2), base = middleBaseline(fm, h) + jumpHeight / 2;
        for (int i = 0; i < text.length(); i++) {
            String c = text.substring(i, i + 1);
            int distance = Math.abs(x - wave);
            int lift = distance < 40 ? jumpHeight * (40 - distance) / 40 : 0;
            g.drawString(c, x, base - lift);
            x += fm.stringWidth(c);
        }
    }
}
