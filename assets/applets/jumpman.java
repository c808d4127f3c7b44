import java.awt.FontMetrics;
import java.awt.Graphics;
import java.util.Random;

/** One letter at a time jumps "vertical" pixels high, "jumpstep" pixels a step; "popcorn" picks letters at random. */
public class jumpman extends ver {
    private final Random random = new Random();
    private int letter, height, step, jumpStep, top;
    private boolean popcorn;

    protected void setup() {
        jumpStep = Math.max(1, intParam("jumpstep", 2));
        top = Math.max(1, intParam("vertical", 20));
        popcorn = "yes".equalsIgnoreCase(param("popcorn", "no"));
        step = jumpStep;
    }

    protected void step(int w, int h) {
        if (text.length() == 0) return;
        height += step;
        if (height >= top) step = -jumpStep;
        if (height <= 0) {
            height = 0;
            step = jumpStep;
            letter = popcorn ? random.nextInt(text.length()) : (letter + 1) % text.length();
        }
    }

    protected void draw(Graphics g, FontMetrics fm, int w, int h) {
        int x = Math.max(0, (w - fm.stringWidth(text)) / 2), base = middleBaseline(fm, h) + top / 2;
        for (int i = 0; i < text.length(); i++) {
            String c = text.substring(i, i + 1);
            g.drawString(c, x, i == letter ? base - height : base);
            x += fm.stringWidth(c);
        }
    }
}
