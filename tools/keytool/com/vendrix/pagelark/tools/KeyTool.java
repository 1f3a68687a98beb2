package com.vendrix.pagelark.tools;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * KeyTool.jar: the JDK key tool with two corrections for the command lines the program writes.
 * New keystores are JKS unless a type is asked for, since JDK 17's default PKCS12 cannot hold a
 * key password of its own and so breaks "-keypasswd"; and the labelled, comma-less
 * distinguished name is turned into a proper one.
 */
public final class KeyTool {
    private KeyTool() {
    }

    public static void main(String[] args) {
        CapturedRun.run("KeyTool", adjust(args), sun.security.tools.keytool.Main::main,
                CapturedRun::dropKeystoreFormatAdvice);
    }

    static String[] adjust(String[] args) {
        List<String> out = new ArrayList<>(Arrays.asList(args));
        for (int i = 0; i + 1 < out.size(); i++) {
            if (out.get(i).equalsIgnoreCase("-dname")) {
                out.set(i + 1, DistinguishedName.fromLabelled(out.get(i + 1)));
            }
        }
        int command = indexOfAny(out, "-genkey", "-genkeypair");
        if (command >= 0 && indexOfAny(out, "-storetype") < 0) {
            out.add(command + 1, "-storetype");
            out.add(command + 2, "JKS");
        }
        return out.toArray(new String[0]);
    }

    private static int indexOfAny(List<String> args, String... names) {
        for (int i = 0; i < args.size(); i++) {
            for (String name : names) {
                if (args.get(i).equalsIgnoreCase(name)) {
                    return i;
                }
            }
        }
        return -1;
    }
}
