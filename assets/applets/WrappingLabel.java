// A caption for the animation applet: its text broken into lines at blanks
// so that it fits the label's width, each line centred.
import java.awt.Canvas;
import java.awt.Dimension;
import java.awt.FontMetrics;
import java.awt.Graphics;
import java.util.StringTokenizer;
import java.util.Vector;

public class WrappingLabel extends Canvas {
    private String text;

    public WrappingLabel(String text) {
        this.text = text;
    }

    public void setText(String text) {
        this.text = text == null ? "" : text;
        repaint();
    }

    public Dimension getPreferredSize() {
        FontMetrics fm = getFontMetrics(getFont());
        int lines = Math.max(1, lines(fm, Math.max(getWidth(), 100)).size());
        return new Dimension(100, lines * (fm == null ? 16 : fm.getHeight()) + 4);
    }

    public void paint(Graphics g) {
        FontMetrics fm = g.getFontMetrics();
        int y = fm.getAscent() + 2;
        Vector<String> all = lines(fm, getWidth());
        for (int i = 0; i < all.size(); ++i) {
            String line = all.elementAt(i);
            g.drawString(line, (getWidth() - fm.stringWidth(line)) / 2, y);
            y += fm.getHeight();
        }
    }

    private Vector<String> lines(FontMetrics fm, int width) {
        Vector<String> result = new Vector<String>();
        if (fm == null) return result;
        StringTokenizer words = new StringTokenizer(text, " ");
        String line = "";
        while (words.hasMoreTokens()) {
            String word = words.nextToken();
            String longer = line.length() == 0 ? word : line + " " + word;
            if (line.length() > 0 && fm.stringWidth(longer) > width) {
                result.addElement(line);
                line = word;
            } else {
                line = longer;
            }
        }
        if (line.length() > 0) result.addElement(line);
        return result;
    }
}
