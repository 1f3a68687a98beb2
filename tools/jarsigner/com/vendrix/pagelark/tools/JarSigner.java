package com.vendrix.pagelark.tools;

/**
 * JarSigner.jar: the JDK jar signer, run so that every failure reports "Exception" or
 * "jarsigner" (the words the program looks for) and the JKS format advice is left out.
 */
public final class JarSigner {
    private JarSigner() {
    }

    public static void main(String[] args) {
        CapturedRun.run("jarsigner", args, sun.security.tools.jarsigner.Main::main,
                CapturedRun::dropKeystoreFormatAdvice);
    }
}
