import java.awt.Font;

/** The effects' font: a name, a point size and a style text ("Bold", "Italic", "Bold+Italic"). */
public class myFont {
    public static Font make(String name, int size, String style) {
        int flags = Font.PLAIN;
        if (style.indexOf("Bold") >= 0) flags |= Font.BOLD;
        if (style.indexOf("Italic") >= 0) flags |= Font.ITALIC;
        return new Font(name, flags, size > 0 ? size : 14);
    }
}
