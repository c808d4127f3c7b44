import java.awt.Color;

/** A colour from three decimal numbers red, green and blue joined by ",". */
public class createColor {
    public static Color parse(String text, Color fallback) {
        String[] parts = text.split(",");
        if (parts.length != 3) return fallback;
        try {
            return new Color(part(parts[0]), part(parts[1]), part(parts[2]));
        } catch (NumberFormatException e) {
            return fallback;
        }
    }

    private static int part(String s) {
        return Math.max(0, Math.min(255, Integer.parseInt(s.trim())));
    }
}
