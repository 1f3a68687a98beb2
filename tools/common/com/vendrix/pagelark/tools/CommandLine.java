package com.vendrix.pagelark.tools;

/**
 * Guards against a command line that reached us damaged. The JVM decodes its arguments with the
 * locale's character set; under a locale such as "C" every non-ASCII character (a name like
 * "Köln", a password) becomes U+FFFD, and going on would write that into the keystore or
 * manifest without anybody noticing.
 */
public final class CommandLine {
    private CommandLine() {
    }

    /** Throws when an argument lost characters in decoding. */
    public static void checkDecoded(String[] args) {
        String charset = System.getProperty("sun.jnu.encoding", "");
        for (String arg : args) {
            if (arg.indexOf('\uFFFD') >= 0) {
                throw new IllegalArgumentException("an argument holds characters that the locale's character set ("
                        + charset + ") cannot carry; run Java under a UTF-8 locale such as C.UTF-8");
            }
        }
    }
}
