#!/bin/bash
# End-to-end check of the prepared app templates and the jars, done the way the program builds a
# package: patch the version code into a copy of the template's manifest, let Manifest.jar set
# package name, labels and version name, zip the template with an assets/ folder (it and
# resources.arsc stored), align with zipalign -p, sign with apksigner's jar (schemes v1, v2, v3)
# and a key made by KeyTool.jar; then apksigner verify, zipalign -c and aapt must accept the
# package as today's phones and stores do (target SDK 35, minimum 21) and show what was given.
# Also checks the recorded constants and the jars' failure reports. Exits non-zero on the first
# failure.
#
# usage: check-template-apk.sh --program-dir DIR [--work DIR] [--java FILE] [--jar FILE]
set -euo pipefail

# What the program hard-codes for each template (README.md): string-pool indexes of package name,
# application label, activity label and version name; byte offset of the version code; MD5 of
# classes_reg.dex.
declare -A expected=(
    [DadoDevezive]="22 28 31 23 1500 ef5c550ce6ce4f05d4a525b2cea12026"
    [DadoDeveziveAdMob]="22 31 34 23 1688 491536e17f2c89f483ae8f19faa6fb10"
)

here=$(cd "$(dirname "$0")" && pwd)
program=
work=
java=java
jar=jar
while [ $# -gt 0 ]; do
    case $1 in
        --program-dir) program=$2; shift 2 ;;
        --work) work=$2; shift 2 ;;
        --java) java=$2; shift 2 ;;
        --jar) jar=$2; shift 2 ;;
        *) echo "usage: $0 --program-dir DIR [--work DIR] [--java FILE] [--jar FILE]" >&2; exit 2 ;;
    esac
done
[ -n "$program" ] || { echo "check: --program-dir is required" >&2; exit 2; }
program=$(cd "$program" && pwd)
if [ -z "$work" ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
fi
rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
tools=$program/Tools
# The jars take texts from their command line; a UTF-8 locale lets non-ASCII names through.
export LC_ALL=C.UTF-8

step() { echo "== $*"; }
ok() { echo "   ok: $*"; }
fail() { echo "FAILED: $*" >&2; exit 1; }
contains() { grep -qF -- "$2" <<<"$1"; }
# Runs a jar in the Tools folder as the program does; its merged output goes to $output.
run_jar() { output=$(cd "$tools" && "$java" -jar "$@" 2>&1) || true; }

# Writes a 32-bit little-endian number over 4 bytes of a file.
put_le32() {
    local file=$1 offset=$2 value=$3 bytes="" i
    for i in 0 8 16 24; do
        bytes+=$(printf '\\%03o' $(((value >> i) & 255)))
    done
    printf "$bytes" | dd of="$file" bs=1 seek="$offset" conv=notrunc status=none
}
get_le32() {
    local b
    read -r -a b < <(od -An -tu1 -j "$2" -N4 "$1")
    echo $((b[0] | b[1] << 8 | b[2] << 16 | b[3] << 24))
}

for f in KeyTool.jar Manifest.jar apksigner.jar; do
    [ -f "$tools/$f" ] || fail "$tools/$f is missing (build the tools first)"
done

step "keystore made by KeyTool.jar from the labelled distinguished name"
store=$work/keys/CheckStore.KEY
alias=checkstore
password=907718
mkdir -p "$work/keys"
run_jar KeyTool.jar -genkey -v -keystore "$store" -alias "$alias" -keyalg RSA -keysize 2048 -validity 9125 \
    -keypass "$password" -storepass "$password" \
    -dname "CN = Vendrix Tester OU =  O = Acme, Inc. L = Köln ST =  C = DE "
contains "$output" Exception && fail "KeyTool.jar -genkey: $output"
[ -f "$store" ] || fail "no keystore was written"
owner=$(keytool -list -v -keystore "$store" -storepass "$password" 2>/dev/null | grep -m1 '^Owner:' || true)
[ "$owner" = 'Owner: CN=Vendrix Tester, O="Acme, Inc.", L=Köln, C=DE' ] || fail "unexpected owner: $owner"
keytool -list -keystore "$store" -storepass "$password" 2>/dev/null | grep -q '^Keystore type: JKS' ||
    fail "the keystore is not JKS"
ok "JKS keystore, $owner"

run_jar KeyTool.jar -list -keystore "$store" -storepass "$password"
contains "$output" Exception && fail "KeyTool.jar -list: $output"
contains "$output" "$alias," || fail "KeyTool.jar -list shows no line for $alias: $output"
contains "$output" "proprietary format" && fail "KeyTool.jar -list printed the JKS advice"
ok "-list names the alias"
run_jar KeyTool.jar -list -keystore "$store" -storepass wrong1
contains "$output" Exception || fail "-list with a wrong store password reported no Exception: $output"
ok "-list with a wrong store password reports an Exception"
run_jar KeyTool.jar -keypasswd -alias "$alias" -keypass "$password" -new "$password" -storepass "$password" \
    -keystore "$store"
contains "$output" Exception && fail "KeyTool.jar -keypasswd with the right passwords: $output"
ok "-keypasswd with the right key password passes"
run_jar KeyTool.jar -keypasswd -alias "$alias" -keypass wrong1 -new wrong1 -storepass "$password" -keystore "$store"
contains "$output" Exception || fail "-keypasswd with a wrong key password reported no Exception: $output"
ok "-keypasswd with a wrong key password reports an Exception"
run_jar KeyTool.jar -genkey -v -keystore "$store" -alias "$alias" -keyalg RSA -keysize 2048 -validity 1 \
    -keypass "$password" -storepass "$password" -dname "CN = x OU =  O =  L =  ST =  C =  "
contains "$output" Exception || fail "a second -genkey into the same keystore reported no Exception: $output"
ok "a second -genkey for the same alias reports an Exception"
run_jar KeyTool.jar -no-such-option
contains "$output" Exception || fail "an unknown option reported no Exception: $output"
ok "an unknown option reports an Exception"

for name in DadoDevezive DadoDeveziveAdMob; do
    template=$program/Resources/$name
    read -r package_index app_index show_index version_name_index version_code_offset md5 <<<"${expected[$name]}"

    step "$name: prepared template"
    for entry in res/drawable/load.png res/drawable/icon.png res/drawable/thumbnail.png resources.arsc \
            AndroidManifest.xml classes_reg.dex; do
        [ -f "$template/$entry" ] || fail "$name lacks $entry"
    done
    for entry in res/drawable res/raw res/layout lib; do
        [ -d "$template/$entry" ] || fail "$name lacks the folder $entry"
    done
    ok "all required entries present"
    actual_md5=$(md5sum <"$template/classes_reg.dex" | cut -d' ' -f1)
    [ "$actual_md5" = "$md5" ] || fail "$name classes_reg.dex MD5 $actual_md5, recorded $md5"
    ok "classes_reg.dex MD5 $md5"
    info=$("$java" -cp "$tools/Manifest.jar" com.vendrix.pagelark.tools.manifest.ManifestInfo \
        "$template/AndroidManifest.xml")
    want="PackageIndex=$package_index AppIndex=$app_index ShowIndex=$show_index"
    want+=" VersionNameIndex=$version_name_index VersionCodePosition=$version_code_offset"
    got=$(grep -E '^(PackageIndex|AppIndex|ShowIndex|VersionNameIndex|VersionCodePosition)=' <<<"$info" | tr '\n' ' ')
    [ "$got" = "$want " ] || fail "$name manifest numbers: $got; recorded: $want"
    ok "$want"

    step "$name: build folder, version code and Manifest.jar"
    build=$work/$name/build
    patched=$work/$name/patched
    mkdir -p "$build" "$patched"
    cp -R "$template/res" "$template/lib" "$template/resources.arsc" "$template/AndroidManifest.xml" "$build/"
    "$java" "$here/Rc4File.java" "$template/classes_reg.dex" "$build/classes.dex"
    magic=$(od -An -tx1 -N8 "$build/classes.dex" | tr -d ' \n')
    [ "$magic" = 6465780a30333500 ] || fail "$name: the deciphered code is no dex file (starts $magic)"
    ok "classes_reg.dex deciphers to a dex file"
    cp "$template/AndroidManifest.xml" "$patched/AndroidManifest.xml"
    [ "$(get_le32 "$patched/AndroidManifest.xml" "$version_code_offset")" = 1 ] ||
        fail "$name: the template's version code is not 1 at offset $version_code_offset"
    put_le32 "$patched/AndroidManifest.xml" "$version_code_offset" 1000

    package=com.example.check${name,,}
    label="Zeitschrift für Tests, Nr. 7"
    version_name=2.5.1
    run_jar Manifest.jar "$patched/" "$build/" "$package" "$package_index" "$label" "$app_index" \
        "$label" "$show_index" "$version_name" "$version_name_index"
    contains "$output" Exception && fail "Manifest.jar: $output"
    [ -z "$output" ] || fail "Manifest.jar printed on success: $output"
    ok "Manifest.jar edited the manifest silently"

    # Every other part of the manifest must mean what it meant: compare aapt's dumps of the
    # template and the result with the four texts and the version code swapped back.
    (cd "$template" && "$jar" cfM "$work/$name/template-manifest.zip" AndroidManifest.xml)
    (cd "$build" && "$jar" cfM "$work/$name/edited-manifest.zip" AndroidManifest.xml)
    aapt dump xmltree "$work/$name/template-manifest.zip" AndroidManifest.xml >"$work/$name/template.tree"
    aapt dump xmltree "$work/$name/edited-manifest.zip" AndroidManifest.xml |
        sed -e "s/\"$package\"/\"com.vendrix.pagelark.magazine\"/g" \
            -e "s/\"$label\" (Raw: \"$label\")/\"PLACEHOLDER\" (Raw: \"PLACEHOLDER\")/" \
            -e "s/\"$version_name\" (Raw: \"$version_name\")/\"1.0.0\" (Raw: \"1.0.0\")/" \
            -e 's/versionCode(0x0101021b)=(type 0x10)0x3e8$/versionCode(0x0101021b)=(type 0x10)0x1/' \
            >"$work/$name/edited.tree"
    sed -e 's/"Pagelark Magazine" (Raw: "Pagelark Magazine")/"PLACEHOLDER" (Raw: "PLACEHOLDER")/' \
        -e 's/"Pagelark Reader" (Raw: "Pagelark Reader")/"PLACEHOLDER" (Raw: "PLACEHOLDER")/' \
        "$work/$name/template.tree" >"$work/$name/template-masked.tree"
    diff "$work/$name/template-masked.tree" "$work/$name/edited.tree" >/dev/null ||
        fail "$name: the edited manifest differs beyond the four texts and the version code:
$(diff "$work/$name/template-masked.tree" "$work/$name/edited.tree")"
    ok "the XML tree is unchanged but for the four texts and the version code"

    step "$name: package, signature, alignment"
    mkdir -p "$build/assets"
    cp "$template/res/drawable/icon.png" "$build/assets/image1.png"
    cp "$template/res/drawable/thumbnail.png" "$build/assets/image2.png"
    cat >"$build/assets/images.xml" <<'EOF'
<?xml version="1.0" encoding="utf-8"?>
<images publishId="" ApplicationName="Check" adPosition="1" showThumbnail="false" textDirection="0"><image imageType="0" imageIndex="0" imageSource="image1.png" thumbnailSource="" imageAudio=""><embeddeds/></image><image imageType="0" imageIndex="0" imageSource="image2.png" thumbnailSource="" imageAudio=""><embeddeds/></image></images>
EOF
    cat >"$build/assets/cover.xml" <<'EOF'
<?xml version="1.0" encoding="utf-8"?>
<configs><addCover><![CDATA[false]]></addCover><lockOrientation><![CDATA[true]]></lockOrientation><orientationType><![CDATA[1]]></orientationType></configs>
EOF
    unsigned=$build/check.apk
    aligned=$build/check.apk.aligned
    destination=$work/$name/out/check.apk
    mkdir -p "$(dirname "$destination")"
    # Everything deflated but assets/ and resources.arsc, which are stored.
    (cd "$build" && "$jar" cfM "$unsigned" AndroidManifest.xml classes.dex res lib &&
        "$jar" ufM0 "$unsigned" resources.arsc assets)
    align=$(zipalign -f -p -v 4 "$unsigned" "$aligned" 2>&1) || fail "zipalign: $align"
    contains "$align" "succesful" || contains "$align" "successful" || fail "zipalign did not verify: $align"
    # The passwords by environment, as the program hands them over.
    signing=$(cd "$tools" && CHECK_STORE_PASSWORD=$password CHECK_KEY_PASSWORD=$password \
        "$java" -jar apksigner.jar sign --ks "$store" --ks-key-alias "$alias" \
        --ks-pass env:CHECK_STORE_PASSWORD --key-pass env:CHECK_KEY_PASSWORD \
        --v1-signing-enabled true --v2-signing-enabled true --v3-signing-enabled true \
        --v4-signing-enabled false --out "$destination" "$aligned" 2>&1) || fail "apksigner sign: $signing"
    ok "apksigner signed"
    check=$(zipalign -c -p -v 4 "$destination" 2>&1) || fail "zipalign -c: $check"
    ok "zipalign -c -p -v 4 accepts the signed package"
    verify=$(apksigner verify -v --min-sdk-version 21 "$destination" 2>&1) || fail "apksigner verify: $verify"
    for scheme in v1 v2 v3; do
        grep -q "^Verified using $scheme scheme .*: true$" <<<"$verify" ||
            fail "$name: not verified with the $scheme scheme down to API 21:
$verify"
    done
    ok "apksigner verify --min-sdk-version 21: v1, v2 and v3 verified"
    listing=$(aapt list -v "$destination")
    grep -Eq '^ +[0-9]+ +Stored .* resources\.arsc$' <<<"$listing" || fail "$name: resources.arsc is compressed:
$listing"
    ok "resources.arsc is stored"

    badging=$(aapt dump badging "$destination" 2>&1) || fail "aapt dump badging: $badging"
    for want in "package: name='$package' versionCode='1000' versionName='$version_name'" \
            "application-label:'$label'" \
            "launchable-activity: name='com.vendrix.pagelark.reader.ReaderActivity'  label='$label'" \
            "sdkVersion:'21'" "targetSdkVersion:'35'"; do
        contains "$badging" "$want" || fail "$name: aapt dump badging lacks: $want
$badging"
        ok "badging shows $want"
    done
    # From target 31 on a component with an intent filter that does not say whether other apps may
    # start it keeps the package from installing.
    unexported=$(aapt dump xmltree "$destination" AndroidManifest.xml | awk '
        function check() { if (component != "" && filter && !exported) { print component; bad = 1 } }
        /^      E: (activity|activity-alias|service|receiver|provider) / {
            check(); component = $2; exported = 0; filter = 0; next }
        /^      E: / { check(); component = ""; next }
        component != "" && /^        A: android:exported\(/ { exported = 1 }
        component != "" && /^        E: intent-filter / { filter = 1 }
        END { check(); exit bad }') || fail "$name: components with an intent filter lack android:exported: $unexported"
    ok "every component with an intent filter states android:exported"
    if [ "$name" = DadoDeveziveAdMob ]; then
        contains "$badging" "uses-permission: name='android.permission.INTERNET'" ||
            fail "the advertising template lacks the INTERNET permission"
        ok "badging shows the INTERNET permission"
    fi
    for entry in classes.dex res/raw/reader.html assets/images.xml; do
        aapt list "$destination" | grep -qx "$entry" || fail "$name: the package lacks $entry"
    done
    ok "the package holds classes.dex, the reader page and the assets"
done

step "failures are reported with the words the program looks for"
bad=$work/failures
mkdir -p "$bad"
template=$program/Resources/DadoDevezive
run_jar Manifest.jar "$template/" "$bad/" com.example.x 9999 A 27 A 30 1.0 22
contains "$output" Exception || fail "Manifest.jar with a string index out of range: $output"
[ ! -e "$bad/AndroidManifest.xml" ] || fail "Manifest.jar wrote a file although it failed"
ok "Manifest.jar: string index out of range -> $output"
run_jar Manifest.jar "$bad/missing/" "$bad/" com.example.x 21 A 27 A 30 1.0 22
contains "$output" Exception || fail "Manifest.jar without a source manifest: $output"
ok "Manifest.jar: no source manifest -> $output"
run_jar Manifest.jar "$template/" "$bad/"
contains "$output" Exception || fail "Manifest.jar with too few arguments: $output"
ok "Manifest.jar: too few arguments -> Exception"
output=$(cd "$tools" && LC_ALL=C "$java" -jar Manifest.jar "$template/" "$bad/" com.example.x 21 "Köln" 27 A 30 1.0 22 2>&1) || true
contains "$output" Exception || fail "Manifest.jar under the C locale with a non-ASCII text: $output"
[ ! -e "$bad/AndroidManifest.xml" ] || fail "Manifest.jar wrote a manifest with damaged texts"
ok "Manifest.jar: non-ASCII text under the C locale -> Exception, nothing written"
printf 'not a manifest' >"$bad/AndroidManifest.xml"
run_jar Manifest.jar "$bad/" "$bad/" com.example.x 21 A 27 A 30 1.0 22
contains "$output" Exception || fail "Manifest.jar on a damaged manifest: $output"
ok "Manifest.jar: damaged manifest -> $output"

echo "all template and tool checks passed"
