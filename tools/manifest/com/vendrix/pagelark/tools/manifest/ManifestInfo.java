package com.vendrix.pagelark.tools.manifest;

import java.nio.file.Files;
import java.nio.file.Paths;

/**
 * Prints the numbers the program needs to edit a template's compiled manifest: the string-pool
 * indexes of the package name, the application and activity labels and the version name, and
 * the byte offset of the version code. With "--strings" it lists the whole pool as well.
 *
 * Run as: java -cp Manifest.jar com.vendrix.pagelark.tools.manifest.ManifestInfo [--strings] FILE
 */
public final class ManifestInfo {
    private ManifestInfo() {
    }

    public static void main(String[] args) {
        try {
            boolean strings = args.length == 2 && args[0].equals("--strings");
            if (args.length != (strings ? 2 : 1)) {
                throw new IllegalArgumentException("expected: [--strings] AndroidManifest.xml");
            }
            BinaryXml xml = BinaryXml.parse(Files.readAllBytes(Paths.get(args[args.length - 1])));
            int packageIndex = -1;
            int appLabel = -1;
            int activityLabel = -1;
            int versionName = -1;
            int versionCodeOffset = -1;
            int versionCode = 0;
            for (BinaryXml.Attribute a : xml.attributes()) {
                if (a.element.equals("manifest") && a.name.equals("package")) {
                    packageIndex = a.stringIndex();
                } else if (a.element.equals("manifest") && a.name.equals("versionName")) {
                    versionName = a.stringIndex();
                } else if (a.element.equals("manifest") && a.name.equals("versionCode")) {
                    versionCodeOffset = a.dataOffset;
                    versionCode = a.data;
                } else if (a.element.equals("application") && a.name.equals("label")) {
                    appLabel = a.stringIndex();
                } else if (a.element.equals("activity") && a.name.equals("label") && activityLabel < 0) {
                    activityLabel = a.stringIndex();
                }
            }
            System.out.println("PackageIndex=" + packageIndex);
            System.out.println("AppIndex=" + appLabel);
            System.out.println("ShowIndex=" + activityLabel);
            System.out.println("VersionNameIndex=" + versionName);
            System.out.println("VersionCodePosition=" + versionCodeOffset);
            System.out.println("VersionCode=" + versionCode);
            System.out.println("PoolEncoding=" + (xml.pool().isUtf8() ? "UTF-8" : "UTF-16"));
            if (strings) {
                for (int i = 0; i < xml.pool().count(); i++) {
                    System.out.println(i + ": " + xml.pool().get(i));
                }
            }
        } catch (Exception e) {
            System.out.println("ManifestInfo: " + e);
            System.exit(1);
        }
    }
}
