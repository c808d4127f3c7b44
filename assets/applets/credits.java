import java.awt.FontMetrics;
import java.awt.Graphics;
import java.util.ArrayList;
import java.util.List;

/** Lines "line1", "line2", ... roll upwards "vertical" pixels a step, centred when "center" is "true". */
public class credits extends ver {
    private final List<String> lines = new ArrayList<String>();
    private int offset = -1, dy;
    private boolean center;

    protected void setup() {
        for (int i = 1; getParameter("line" + i) != null; i++) lines.add(getParameter("line" + i));
        dy = Math.max(1, intParam("vertical", 1));
        center = "true".equalsIgnoreCase(param("center", ""));
    }

    protected void step(int w, int h) {
        int total = lines.size() * getFontMetrics(font).getHeight();
        if (offset < 0 || offset > h + total) offset = 0;
        offset += dy;
    }

    protected void draw(Graphics g, FontMetrics fm, int w, int h) {
        int y = h - Math.max(0, offset) + fm.getAscent();
        for (String line : lines) {
            int x = center ? (w - fm.stringWidth(line)) / 2 : 4;
            g.drawString(line, x, y);
            y += fm.getHeight();
        }
    }
}
