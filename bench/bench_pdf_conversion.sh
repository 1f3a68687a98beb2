#!/bin/bash
# PDF conversion speed: a 50-page PDF of full-page photos with text, converted at 96 and 144 dpi by
#   - ours: the program's conversion (as many gs processes as cores, each over its own page range),
#   - gs: one process of the fixed Ghostscript command,
#   - pdftoppm -jpeg -jpegopt quality=80 -r N,
# each the best of three rounds, and the ratios of our time to the other two. Goal: ours <= 0.6 x gs.
#
# Usage: bench/bench_pdf_conversion.sh [BUILD_DIR]   (default: build; needs target bench_pdf_conversion)
set -euo pipefail

build=$(realpath "${1:-build}")
helper="$build/bench/bench_pdf_conversion"
[ -x "$helper" ] || { echo "build the target bench_pdf_conversion first: $helper" >&2; exit 1; }
command -v gs >/dev/null && command -v pdftoppm >/dev/null || { echo "needs gs and pdftoppm" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pages=50
# The conversion's cache lies under the Documents folder of this home.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/run"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
pdf="$work/magazine.pdf"

# A4 photos at 150 dpi, each under a headline and a paragraph of real text.
mkdir -p "$work/photos"
"$helper" photos "$work/photos" "$pages" 1240 1754
{
    echo '%!PS'
    echo '<< /PageSize [595 842] >> setpagedevice'
    for n in $(seq 1 "$pages"); do
        cat <<PAGE
gsave 595 842 scale
<< /ImageType 1 /Width 1240 /Height 1754 /BitsPerComponent 8 /Decode [0 1 0 1 0 1]
   /ImageMatrix [1240 0 0 -1754 0 1754]
   /DataSource ($work/photos/photo$n.jpg) (r) file /DCTDecode filter >>
/DeviceRGB setcolorspace image grestore
/Helvetica-Bold findfont 34 scalefont setfont 1 1 1 setrgbcolor 40 770 moveto (Spring issue, page $n) show
/Times-Roman findfont 13 scalefont setfont
40 740 moveto (Photographs and words side by side: every page of this magazine is a full-page picture) show
40 722 moveto (with a headline and a paragraph of text laid over it, as in a printed magazine.) show
showpage
PAGE
    done
} >"$work/magazine.ps"
gs -q -dBATCH -dNOPAUSE --permit-file-read="$work/photos/" -sDEVICE=pdfwrite -o "$pdf" "$work/magazine.ps"
echo "test PDF: $pages pages, $(du -h "$pdf" | cut -f1), $(nproc) cores"

seconds() { # the wall time in seconds of "$@"
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null
    end=$(date +%s.%N)
    echo "$end - $start" | bc -l
}
min() { if [ -z "$1" ] || [ "$(echo "$2 < $1" | bc -l)" -eq 1 ]; then echo "$2"; else echo "$1"; fi; }
count() { find "$1" -name '*.jpg' | wc -l; }

cat "$pdf" >/dev/null # every contender reads the PDF from memory
printf '%-5s %10s %10s %10s %12s %12s\n' dpi ours gs pdftoppm ours/gs ours/pdftoppm
# The contenders take turns, three rounds, each keeping its best time: load from elsewhere on the
# machine then weighs on all of them alike.
for dpi in 96 144; do
    ours="" single="" ppm=""
    for _ in 1 2 3; do
        rm -rf "$work/gs" "$work/ppm" && mkdir -p "$work/gs" "$work/ppm"
        ours=$(min "$ours" "$(seconds "$helper" convert "$pdf" "$dpi")")
        [ "$(count "$HOME/Documents/Vendrix/Pagelark/Pdf2Image/magazine$dpi")" -eq "$pages" ] || { echo "ours: pages missing" >&2; exit 1; }
        single=$(min "$single" "$(seconds gs -dSAFER -dBATCH -dNOPAUSE -dUseCropBox -dTextAlphaBits=4 \
            -dGraphicsAlphaBits=4 -dDOINTERPOLATE -sDEVICE=jpeg -dJPEGQ=80 -sPDFPassword= -dDOINTERPOLATE \
            -r"$dpi" -o "$work/gs/magazine%d.jpg" "$pdf")")
        [ "$(count "$work/gs")" -eq "$pages" ] || { echo "gs: pages missing" >&2; exit 1; }
        ppm=$(min "$ppm" "$(seconds pdftoppm -jpeg -jpegopt quality=80 -r "$dpi" "$pdf" "$work/ppm/magazine")")
        [ "$(count "$work/ppm")" -eq "$pages" ] || { echo "pdftoppm: pages missing" >&2; exit 1; }
    done
    printf '%-5s %9.2fs %9.2fs %9.2fs %11.2fx %11.2fx\n' "$dpi" "$ours" "$single" "$ppm" \
        "$(echo "$ours / $single" | bc -l)" "$(echo "$ours / $ppm" | bc -l)"
done
