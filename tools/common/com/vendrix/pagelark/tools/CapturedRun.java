package com.vendrix.pagelark.tools;

import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;
import java.util.function.UnaryOperator;

/**
 * Runs a JDK command-line tool inside this JVM with its output held back until it ends.
 *
 * The program that starts our jars only searches their output for the word "Exception". The JDK
 * tools leave the JVM through System.exit on many failures and do not always say that word, so
 * the held-back text is printed from a shutdown hook and, when the tool did not come back on its
 * own, completed with a line that does. Holding the text back also lets harmless notices be
 * dropped before anybody sees them.
 */
public final class CapturedRun {
    /** The delegated tool's entry point. */
    public interface ToolMain {
        void run(String[] args) throws Exception;
    }

    private final String toolName;
    private final UnaryOperator<String> filter;
    private final PrintStream realOut = System.out;
    private final ByteArrayOutputStream buffer = new ByteArrayOutputStream();
    private boolean reported;

    private CapturedRun(String toolName, UnaryOperator<String> filter) {
        this.toolName = toolName;
        this.filter = filter;
    }

    /**
     * Runs {@code main} with {@code args}; returns when the tool succeeded, ends the JVM with
     * status 1 when it failed.
     */
    public static void run(String toolName, String[] args, ToolMain main, UnaryOperator<String> filter) {
        CapturedRun run = new CapturedRun(toolName, filter);
        PrintStream capture = new PrintStream(run.buffer, true, StandardCharsets.UTF_8);
        // A tool that wants a password we did not pass must fail at once rather than wait for
        // typing that never comes: the caller keeps our standard input open but never writes.
        System.setIn(new ByteArrayInputStream(new byte[0]));
        System.setOut(capture);
        System.setErr(capture);
        Runtime.getRuntime().addShutdownHook(new Thread(() -> run.report(false)));
        try {
            CommandLine.checkDecoded(args);
            main.run(args);
        } catch (Throwable t) {
            capture.println(toolName + " error: " + t);
            run.report(false);
            System.exit(1);
        }
        run.report(true);
    }

    private synchronized void report(boolean succeeded) {
        if (reported) {
            return;
        }
        reported = true;
        System.out.flush();
        String text = filter.apply(new String(buffer.toByteArray(), StandardCharsets.UTF_8));
        if (!succeeded && !text.contains("Exception")) {
            if (!text.isEmpty() && !text.endsWith("\n")) {
                text += System.lineSeparator();
            }
            text += toolName + ": Exception: the tool ended with an error" + System.lineSeparator();
        }
        realOut.print(text);
        realOut.flush();
    }

    /**
     * Drops the JDK's advice to migrate a JKS keystore to PKCS12: our keystores are JKS on
     * purpose (PKCS12 ignores a key password of its own), so the advice only alarms.
     */
    public static String dropKeystoreFormatAdvice(String text) {
        String[] lines = text.split("\\R", -1);
        List<String> kept = new ArrayList<>();
        for (int i = 0; i < lines.length; i++) {
            if (lines[i].trim().equals("Warning:") && i + 1 < lines.length
                    && lines[i + 1].contains("keystore uses a proprietary format")) {
                if (!kept.isEmpty() && kept.get(kept.size() - 1).isEmpty()) {
                    kept.remove(kept.size() - 1); // the blank line that introduced it
                }
                i++;
                continue;
            }
            kept.add(lines[i]);
        }
        return String.join(System.lineSeparator(), kept);
    }
}
