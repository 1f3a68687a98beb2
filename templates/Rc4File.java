import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;

/**
 * Enciphers (or deciphers: RC4 is symmetric) a template's code file with the template key, as
 * the program does when it copies a template. Run as a source file:
 * java Rc4File.java INPUT OUTPUT
 */
public final class Rc4File {
    private static final byte[] KEY = "qrtbzlenvsd".getBytes(StandardCharsets.US_ASCII);

    public static void main(String[] args) throws Exception {
        if (args.length != 2) {
            System.err.println("usage: java Rc4File.java INPUT OUTPUT");
            System.exit(2);
        }
        byte[] data = Files.readAllBytes(Paths.get(args[0]));
        Files.write(Paths.get(args[1]), rc4(KEY, data));
    }

    static byte[] rc4(byte[] key, byte[] data) {
        int[] s = new int[256];
        for (int i = 0; i < 256; i++) {
            s[i] = i;
        }
        for (int i = 0, j = 0; i < 256; i++) {
            j = (j + s[i] + (key[i % key.length] & 0xFF)) & 0xFF;
            int t = s[i];
            s[i] = s[j];
            s[j] = t;
        }
        byte[] out = new byte[data.length];
        for (int n = 0, i = 0, j = 0; n < data.length; n++) {
            i = (i + 1) & 0xFF;
            j = (j + s[i]) & 0xFF;
            int t = s[i];
            s[i] = s[j];
            s[j] = t;
            out[n] = (byte) (data[n] ^ s[(s[i] + s[j]) & 0xFF]);
        }
        return out;
    }
}
