#!/bin/bash
# Prepares the app templates DadoDevezive and DadoDeveziveAdMob from their sources into
# OUT/<name>/, laid out as the program copies them:
#   res/drawable/ (icon.png, load.png, thumbnail.png), res/raw/ (the reader and pdf.js),
#   res/layout/, lib/, resources.arsc, AndroidManifest.xml (compiled), classes_reg.dex
#   (RC4-enciphered code).
# The result must come out byte for byte the same on every run: the program hard-codes the
# string-pool indexes and version-code offset of the compiled manifests and the MD5 of
# classes_reg.dex (see README.md).
#
# usage: prepare-templates.sh --out DIR --pdfjs DIR [--work DIR] [--aapt FILE] [--framework FILE]
#                             [--smali-jar FILE] [--java FILE] [--jar FILE] [NAME...]
# --pdfjs names the folder of pdfjs-dist's built scripts (pdf.min.mjs, pdf.worker.min.mjs).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
out=
pdfjs=
work=
aapt=aapt
framework=/usr/share/android-framework-res/framework-res.apk
smali_jar=/usr/share/java/smali.jar
java=java
jar=jar
names=()

while [ $# -gt 0 ]; do
    case $1 in
        --out) out=$2; shift 2 ;;
        --pdfjs) pdfjs=$2; shift 2 ;;
        --work) work=$2; shift 2 ;;
        --aapt) aapt=$2; shift 2 ;;
        --framework) framework=$2; shift 2 ;;
        --smali-jar) smali_jar=$2; shift 2 ;;
        --java) java=$2; shift 2 ;;
        --jar) jar=$2; shift 2 ;;
        -*) echo "prepare-templates: unknown option $1" >&2; exit 2 ;;
        *) names+=("$1"); shift ;;
    esac
done
[ -n "$out" ] || { echo "prepare-templates: --out DIR is required" >&2; exit 2; }
for script in pdf.min.mjs pdf.worker.min.mjs; do
    [ -f "$pdfjs/$script" ] || { echo "prepare-templates: no $script in --pdfjs \"$pdfjs\" (run npm ci)" >&2; exit 2; }
done
[ ${#names[@]} -gt 0 ] || names=(DadoDevezive DadoDeveziveAdMob)
if [ -z "$work" ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$out" "$work"
out=$(cd "$out" && pwd)
work=$(cd "$work" && pwd)

prepare() {
    local name=$1
    local source=$here/$name
    local stage=$work/$name
    local result=$work/$name.result
    [ -f "$source/AndroidManifest.xml" ] || { echo "prepare-templates: no template $name" >&2; return 1; }
    rm -rf "$stage" "$result"
    mkdir -p "$stage/res" "$result"

    # Resources: the shared ones, then the template's own.
    cp -R "$here/common/res/." "$stage/res/"
    cp -R "$source/res/." "$stage/res/"
    # pdf.js under names a raw resource may have (letters, digits, "_"; one per name before the dot).
    cp "$pdfjs/pdf.min.mjs" "$stage/res/raw/pdfjs.mjs"
    cp "$pdfjs/pdf.worker.min.mjs" "$stage/res/raw/pdfjs_worker.mjs"
    "$aapt" package -f -M "$source/AndroidManifest.xml" -S "$stage/res" -I "$framework" \
        -F "$stage/resources.ap_" >"$stage/aapt.log" 2>&1 || { cat "$stage/aapt.log" >&2; return 1; }
    (cd "$result" && "$jar" xf "$stage/resources.ap_")

    # Code: one thread and a fixed file order, because smali's output otherwise varies between
    # runs and the MD5 of the enciphered file is a constant of the program.
    local smali_files
    mapfile -t smali_files < <(find "$here/common/smali" "$source/smali" -name '*.smali' -type f | LC_ALL=C sort)
    "$java" -jar "$smali_jar" assemble --api 21 -j 1 -o "$stage/classes.dex" "${smali_files[@]}"
    "$java" "$here/Rc4File.java" "$stage/classes.dex" "$result/classes_reg.dex"

    # Folders the program requires even when empty; lib/ holds no native code yet.
    mkdir -p "$result/res/drawable" "$result/res/raw" "$result/res/layout" "$result/lib"
    local f
    for f in res/drawable/icon.png res/drawable/load.png res/drawable/thumbnail.png \
            res/layout/reader.xml res/raw/reader.html res/raw/reader_main.js res/raw/pdfjs.mjs \
            res/raw/pdfjs_worker.mjs resources.arsc AndroidManifest.xml; do
        [ -f "$result/$f" ] || { echo "prepare-templates: $name lacks $f" >&2; return 1; }
    done

    rm -rf "${out:?}/$name"
    mv "$result" "$out/$name"
    echo "prepared $out/$name (classes_reg.dex MD5 $(md5sum <"$out/$name/classes_reg.dex" | cut -d' ' -f1))"
}

for name in "${names[@]}"; do
    prepare "$name"
done
