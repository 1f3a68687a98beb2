package com.vendrix.pagelark.tools;

import java.util.ArrayList;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/**
 * Turns the labelled, comma-less distinguished name that the program writes,
 * {@code "CN = a OU = b O = c L = d ST = e C = f "}, into a proper one,
 * {@code "CN=a, OU=b, O=c, L=d, ST=e, C=f"}. Given as it is, the JDK would file the whole text
 * under CN.
 */
final class DistinguishedName {
    private static final String[] LABELS = {"CN", "OU", "O", "L", "ST", "C"};

    // Each part is "LABEL = value " in this fixed order; a value may be empty.
    private static final Pattern LABELLED = Pattern.compile(
            "^\\s*CN = (.*?) OU = (.*?) O = (.*?) L = (.*?) ST = (.*?) C = (.*?) ?$", Pattern.DOTALL);

    private DistinguishedName() {
    }

    /** The proper name for a labelled one; any other text is returned unchanged. */
    static String fromLabelled(String text) {
        Matcher m = LABELLED.matcher(text);
        if (!m.matches()) {
            return text;
        }
        List<String> parts = new ArrayList<>();
        for (int i = 0; i < LABELS.length; i++) {
            String value = m.group(i + 1).trim();
            if (!value.isEmpty()) {
                parts.add(LABELS[i] + "=" + escape(value));
            }
        }
        return String.join(", ", parts);
    }

    /** Escapes what the name syntax gives a meaning (RFC 2253, section 2.4). */
    static String escape(String value) {
        StringBuilder out = new StringBuilder(value.length() + 8);
        for (int i = 0; i < value.length(); i++) {
            char c = value.charAt(i);
            if (",+\"\\<>;=".indexOf(c) >= 0 || (i == 0 && c == '#')) {
                out.append('\\');
            }
            out.append(c);
        }
        return out.toString();
    }
}
