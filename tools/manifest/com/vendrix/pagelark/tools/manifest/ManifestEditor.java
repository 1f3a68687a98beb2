package com.vendrix.pagelark.tools.manifest;

import com.vendrix.pagelark.tools.CommandLine;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;

/**
 * Manifest.jar: sets four strings of a compiled AndroidManifest.xml.
 *
 * Command line: source folder, destination folder, then four pairs of text and string-pool
 * index. Reads "AndroidManifest.xml" from the source folder and writes the edited file under the
 * same name into the destination folder. Prints nothing on success; on failure prints a line
 * containing "Exception" (the word the program looks for) and ends with status 1.
 */
public final class ManifestEditor {
    static final String FILE_NAME = "AndroidManifest.xml";

    private ManifestEditor() {
    }

    public static void main(String[] args) {
        try {
            run(args);
        } catch (Exception e) {
            System.out.println("Manifest.jar: " + e);
            System.out.flush();
            System.exit(1);
        }
    }

    static void run(String[] args) throws Exception {
        if (args.length != 10) {
            throw new IllegalArgumentException("expected: source-folder destination-folder"
                    + " text1 index1 text2 index2 text3 index3 text4 index4 (got " + args.length + " arguments)");
        }
        CommandLine.checkDecoded(args);
        Path source = Paths.get(args[0], FILE_NAME);
        Path destination = Paths.get(args[1], FILE_NAME);
        BinaryXml xml = BinaryXml.parse(Files.readAllBytes(source));
        for (int i = 2; i < 10; i += 2) {
            xml.pool().set(parseIndex(args[i + 1]), args[i]);
        }
        Files.write(destination, xml.toBytes());
    }

    private static int parseIndex(String text) {
        try {
            return Integer.parseInt(text.trim());
        } catch (NumberFormatException e) {
            throw new IllegalArgumentException("string index \"" + text + "\" is not a number");
        }
    }
}
