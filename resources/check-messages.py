#!/usr/bin/env python3
"""Checks a message table (Language/English.lng or a translation of it).

The program reads section [Strings], keys 0 to 499, once at start, and fills the placeholders of
many messages with values whose number, order and kind its callers fix. A translation that drops
or reorders a placeholder shows wrong texts or loses information at run time, and nothing else
would notice. This script checks:

  - the file is UTF-8 and has a [Strings] section;
  - every key 0 to 499 is present exactly once, written plainly (no sign, no leading zero), and no
    other key appears in the section;
  - no entry is empty;
  - each message has exactly the placeholders its callers pass (table ARGUMENTS below), in order;
    "%s" is a text, "%d" a whole number; any other "%" is refused, except "%%" in messages that
    are formatted;
  - the entries that name help documents point at existing files relative to the program folder
    (that is, relative to the folder above Language/);
  - note lines (starting with ";") carry no "=", which would make them entries.

Usage: check-messages.py <path of English.lng>
Exit status 0 when the table is sound, 1 otherwise (every problem is listed).
"""

import os
import re
import sys

HIGHEST = 499

# Placeholders each message receives from its callers, in order: "s" a text, "d" a whole number,
# "" a message shown as it is. Messages not listed receive no values.
ARGUMENTS = {
    # build wizard: the information line of each page
    36: "",     # keystore location empty
    37: "",     # keystore file missing
    38: "",     # new keystore file exists already
    39: "",     # keystore password empty
    40: "",     # password shorter than 6 characters
    41: "",     # password and confirmation differ
    42: "",     # key password empty
    44: "",     # destination app file empty
    46: "",     # validity empty
    47: "",     # validity below 25 years
    48: "",     # all six name fields empty
    49: "",     # no key selected
    78: "",     # ads chosen, publisher ID empty
    82: "",     # version name empty
    90: "",     # package prefix or name contains a space
    91: "",     # package prefix not three dotted parts
    92: "",     # package prefix empty
    107: "",    # package prefix contains a digit
    108: "",    # loading icon empty
    109: "",    # application icon empty
    110: "",    # thumbnail icon empty
    111: "",    # loading icon missing
    112: "",    # application icon missing
    113: "",    # thumbnail icon missing
    114: "",    # magazine name empty
    115: "",    # package name empty
    118: "",    # package name starts with a digit
    138: "",    # destination path has unusable characters
    430: "d",   # new key valid too long: the most years
    431: "",    # version code empty
    432: "s",   # checking a keystore: the keystore
    433: "s",   # checking a key: its alias
    # build wizard: captions, questions and results
    45: "s",    # destination exists: the destination path
    53: "s",    # window caption: the magazine name
    62: "",     # wrong keystore password, key password or key
    64: "s",    # keystore not created: the key tool's output
    66: "s",    # success: the app file's name
    67: "s",    # open-folder link: the folder
    72: "",     # no usable Java runtime (also at start-up)
    # build
    55: "",     # template code file missing or changed
    65: "",     # archive not produced
    71: "",     # template incomplete or not copied
    81: "",     # template manifest not prepared
    93: "s",    # a file does not exist: its path (also the PDF choice)
    94: "ssd",  # picture not copied: source, destination, error code
    119: "ssd", # PDF file not copied
    120: "ssd", # application icon not converted
    121: "ssd", # loading icon not converted
    122: "ssd", # thumbnail icon not converted
    125: "ssd", # audio file not copied
    127: "ssd", # signed package not moved to the destination
    128: "ss",  # zipalign failed: the package, zipalign's output
    132: "ssd", # cover image not converted
    136: "ssd", # video file not copied
    139: "ssd", # GIF file not copied
    # PDF import
    85: "",     # password box caption
    86: "s",    # password box prompt: a line break and the PDF path
    87: "dd",   # conversion progress: page reached, page count
    88: "",     # Ghostscript not found, question
    133: "",    # Ghostscript not found, dialog label
    # magazine lifecycle
    95: "s",    # unsaved changes before load or import: the document name
    97: "s",    # unsaved changes before new or close: the document name
    98: "s",    # export finished: the magazine file
    99: "s",    # magazine file exists: the project document written beside it
    100: "s",   # save as over an existing file: its path
    106: "",    # rename: the name of the value asked for
    116: "s",   # import folder exists: the folder
    117: "s",   # import extracted: the folder
    # page list and status bar
    102: "d",   # page count
    103: "d",   # number of selected pages
    104: "s",   # the selected page's image file
    105: "dd",  # page i of n while adding pages or reading a magazine
    123: "",    # remove the selected pages?
    124: "",    # remove all pages?
    # editors
    129: "",    # hint in an empty custom property key field
    130: "",    # hint in an empty custom property value field
    131: "s",   # delete a custom property: its key
    134: "",    # text of a new text object
    # devices
    135: "",    # no device found
    137: "ss",  # installing: the app file, the device name
    # Pagelark's own messages
    256: "",    # any long work: it was cancelled
    257: "ss",  # a package cannot be read: the package, the zip library's reason
    258: "s",   # a folder that must not exist yet exists: the folder
    259: "s",   # a folder cannot be created: the folder
    260: "ss",  # a file cannot be written: the file, the system's reason
    261: "ss",  # a file cannot be read: the file, the system's reason
    262: "s",   # a package without a project document: the package
    263: "ss",  # a package entry would leave the magazine folder: the package, the entry
    264: "s",   # export progress: the package's file name
    265: "s",   # import progress: the package's file name
    266: "ssd", # a file is not a readable XML document: the file, the parser's reason, the byte offset
    267: "sss", # a project document lacks an element: the document, the element, its parent
    268: "sss", # a project document has a bad Boolean: the document, the text, the element
    269: "sss", # a project document has a bad integer: the document, the text, the attribute
    270: "ss",  # a program cannot be started: its command line, the system's reason
    271: "",    # a step of the edit history: pages added
    272: "",    # a step of the edit history: pages removed
    273: "",    # a step of the edit history: pages moved
    274: "",    # a step of the edit history: the magazine's settings changed
    275: "",    # a step of the edit history: the custom properties changed
    276: "",    # a step of the edit history: a page's sound or search text changed
    277: "",    # a step of the edit history: an object placed on a page
    278: "",    # a step of the edit history: an object deleted
    279: "",    # a step of the edit history: an object moved, resized or changed
    280: "s",   # build: the package name is not valid for Android: the full package name
    281: "d",   # build: the version code is out of range: the code
    282: "d",   # build: there is no template for the book type: the type
    283: "s",   # build: the app file names a folder: the path
    284: "ss",  # build: the app file would replace a file the build reads: the app file, that file
    285: "s",   # build: the app file's folder cannot be written: the folder
    286: "s",   # build: the lock that keeps builds apart cannot be taken: the lock file
    287: "s",   # build: the manifest tool failed: its output
    290: "s",   # PDF import: the file is no PDF: its path
    291: "s",   # PDF import: the PDF is damaged: its path
    292: "s",   # PDF import: no page can be read: its path
    293: "ss",  # PDF import: Ghostscript wrote no page: the PDF, Ghostscript's last lines
    294: "ss",  # the PDF helper library cannot be loaded: the library, the reason
    295: "ss",  # the PDF helper library lacks a function: the library, the function
    296: "",    # a file name field refused a character
    297: "",    # a folder field refused a character
    298: "s",   # an interface language file gives a whole-number property something else: the value
    300: "",    # build progress: step 1 of the build
    301: "",    # build progress: step 2 of the build
    302: "",    # build progress: step 3 of the build
    303: "",    # build progress: step 4 of the build
    304: "",    # build progress: step 5 of the build
    305: "",    # build progress: step 6 of the build
    306: "",    # build progress: step 7 of the build
    307: "",    # build progress: step 8 of the build
    308: "",    # build progress: step 9 of the build
    309: "",    # build progress: step 10 of the build
    310: "",    # build progress: step 11 of the build
    311: "",    # build progress: step 12 of the build, aligning the package
    312: "",    # build progress: step 14 of the build, the last
    313: "dd",  # build progress: the page written, the page count
    320: "s",   # command line: an unknown option: the option
    321: "s",   # command line: an option given without its value: the option
    322: "",    # command line: too few arguments
    323: "",    # command line: too many arguments
    324: "s",   # command line: a required option is missing: its name
    325: "ss",  # command line: an option that takes 0 or 1 got something else: its name, the value
    326: "sdds", # command line: a number option out of range: its name, lowest, highest, the value
    327: "s",   # command line: the package exists: its path
    328: "s",   # command line: the package cannot be replaced: its path
    329: "s",   # command line: the magazine folder exists: its path
    330: "s",   # command line: the magazine folder cannot be replaced: its path
    331: "ss",  # export: a file left out of the package: the file left out, the file kept
    332: "s",   # adding pages: a file that is no picture: its path
    333: "s",   # command line: a new project document: its path
    334: "dsd", # command line: pages added: the number added, the document, its page count
    335: "",    # command line: add-pages without a source
    336: "s",   # command line: a PDF option without --pdf: the option
    337: "s",   # command line: the PDF password is wrong: the PDF
    338: "s",   # command line: the PDF needs a password: the PDF
    339: "s",   # command line: an icon the document names is missing: its path
    340: "",    # command line: --alias or --keypass with --new-keystore
    341: "s",   # command line: a keystore is being created: its path
    342: "ss",  # command line: an unknown command: the command, the program
    343: "ss",  # command line: how the command is used: the program and command, its arguments
    350: "s",   # build: apksigner failed: its output, passwords masked
    351: "",    # build: apksigner not found
    352: "",    # build: zipalign not found
    353: "",    # build progress: step 13 of the build, signing the package
    360: "ss",  # the page's sound cannot be played: the file, the player's reason
    361: "s",   # a chosen GIF file holds no picture this program reads: the file
    380: "s",   # cover editor: the cover file is no picture: its path
    # hardening against hostile input
    400: "s",    # a folder name made from a file name would leave its folder: the file
    401: "s",    # a folder to delete lies outside the program's own folders: the folder
    402: "s",    # the private temporary folder is a link or another user's: the folder
    403: "sdd",  # a package holds too many entries: the package, its entries, the most accepted
    404: "sss",  # a package unpacks to too much: the package, its unpacked size, the most accepted
    405: "ssss", # too little free space to unpack a package: the package, the space it needs, the folder, its free space
    406: "ss",   # a package holds several project documents, none named after it: the package, the documents
    407: "s",    # files a loaded or imported document names are missing: one path a line
    408: "ss",   # the package would replace a file the magazine uses: the package, the file
    409: "ss",   # the project document beside a package would replace another file: the document, the package
    410: "ss",   # the settings file cannot be read: why, where it was set aside
    411: "dds",  # a PDF conversion was cancelled: the pages kept, the page count, the PDF
    412: "s",    # a PDF conversion was cancelled before its first page was complete: the PDF
    413: "ss",   # a built app lacks a file every app needs: the app file, the missing entry
    414: "dds",  # a PDF page the magazine names is beyond the PDF: the magazine page, the PDF page, the PDF
    415: "s",    # a PDF the magazine names cannot be opened: the PDF
    416: "sddd", # a picture is too large to decode: the picture, its width, its height, the most million pixels accepted
    417: "sddddd", # an animation is too large to play: the file, its frames, its width, its height, the most frames, the most million pixels a frame
    418: "s",    # an export would replace an existing package nobody agreed to replace: the package
    # device tools and the Android SDK
    460: "sss", # a device's name: brand, model, Android version
    461: "ss",  # a name two devices share: the name, the serial number
    462: "s",   # a device not allowed yet: the device
    463: "s",   # an offline device: the device
    464: "ss",  # a device in another state: the device, adb's state
    465: "",    # the devices are being listed
    466: "",    # no adb program
    467: "ds",  # adb hung: the seconds waited, its command line
    468: "s",   # adb failed to list the devices: what it said
    469: "ss",  # installed: the app file, the device
    470: "sss", # not installed: the app file, the device, the reason
    471: "",    # install hint: signed with another key
    472: "",    # install hint: newer version on the device
    473: "",    # install hint: device full
    474: "",    # install hint: Android too old
    475: "",    # install hint: refused on the device
    476: "",    # install hint: no complete signed package
    477: "s",   # no device with that serial number: the serial number
    478: "s",   # the device asked for cannot take an app: the device and why
    479: "s",   # several devices ready: their serial numbers
    480: "s",   # which device: the app file
    481: "s",   # the SDK folder does not exist: the folder
    482: "s",   # no SDK in the folder: the folder
    483: "",    # an SDK found
    484: "s",   # an SDK tool did not start: its file
    485: "s",   # an SDK tool is missing: its file
    486: "",    # no device ready
    487: "d",   # adb ended without a result: its exit code
    # end of Pagelark's own messages
}

# Entries that name a document relative to the program folder (opened by the Help menu, the
# build wizard and the Java and Ghostscript notices).
DOCUMENTS = {68, 69, 73, 75, 76, 89}
for _index in DOCUMENTS:
    ARGUMENTS.setdefault(_index, "")

PLACEHOLDER = re.compile(r"%(.)", re.DOTALL)


def placeholders(text):
    """The kinds of the placeholders of text in order, and the problems found on the way."""
    kinds, problems = [], []
    i = 0
    while i < len(text):
        if text[i] != "%":
            i += 1
            continue
        nxt = text[i + 1] if i + 1 < len(text) else ""
        if nxt in ("s", "d"):
            kinds.append(nxt)
        elif nxt == "%":
            kinds.append("%")
        else:
            problems.append("stray '%%' at position %d (only %%s and %%d are filled in)" % i)
        i += 2
    return kinds, problems


def main(argv):
    if len(argv) != 2:
        print("usage: check-messages.py <English.lng>", file=sys.stderr)
        return 2
    path = argv[1]
    errors = []
    try:
        with open(path, "rb") as handle:
            raw = handle.read()
        text = raw.decode("utf-8-sig")
    except (OSError, UnicodeDecodeError) as exc:
        print("%s: cannot read as UTF-8: %s" % (path, exc))
        return 1

    program_folder = os.path.dirname(os.path.dirname(os.path.abspath(path)))
    section = None
    seen_strings = False
    entries = {}
    for number, line in enumerate(text.splitlines(), 1):
        stripped = line.strip()
        where = "%s:%d" % (path, number)
        if not stripped:
            continue
        if stripped.startswith(";"):
            if "=" in stripped:
                errors.append("%s: note line holds '=' and would be read as an entry" % where)
            continue
        if stripped.startswith("[") and stripped.endswith("]"):
            section = stripped[1:-1].strip().lower()
            seen_strings = seen_strings or section == "strings"
            continue
        if "=" not in stripped:
            continue
        if section != "strings":
            continue
        key, value = stripped.split("=", 1)
        key = key.strip()
        if not re.fullmatch(r"0|[1-9][0-9]*", key):
            errors.append("%s: key %r is not a plain decimal index" % (where, key))
            continue
        index = int(key)
        if index > HIGHEST:
            errors.append("%s: key %d is outside 0 to %d and is never read" % (where, index, HIGHEST))
            continue
        if index in entries:
            errors.append("%s: key %d appears again (first at line %d)" % (where, index, entries[index][0]))
            continue
        entries[index] = (number, value)

    if not seen_strings:
        errors.append("%s: no [Strings] section" % path)

    for index in range(HIGHEST + 1):
        if index not in entries:
            errors.append("%s: message %d is missing" % (path, index))
            continue
        number, value = entries[index]
        where = "%s:%d: message %d" % (path, number, index)
        if not value.strip():
            errors.append("%s is empty" % where)
            continue
        if "|||" in value:
            errors.append("%s has three bars in a row; a line break is written as two" % where)
        expected = ARGUMENTS.get(index, "")
        kinds, problems = placeholders(value)
        for problem in problems:
            errors.append("%s: %s" % (where, problem))
        if "%" in kinds and not expected:
            errors.append("%s is shown as it is, so '%%%%' would show twice" % where)
        found = "".join(k for k in kinds if k != "%")
        if found != expected:
            errors.append("%s has placeholders %r, its callers pass %r"
                          % (where, " ".join("%" + k for k in found) or "none",
                             " ".join("%" + k for k in expected) or "none"))
        if index in DOCUMENTS:
            document = value.strip()
            if os.path.isabs(document) or "\\" in document:
                errors.append("%s must be a path relative to the program folder with '/'" % where)
            elif not os.path.isfile(os.path.join(program_folder, document)):
                errors.append("%s names %s, which does not exist beside Language/" % (where, document))

    for error in errors:
        print(error)
    if errors:
        print("%d problem(s) in %s" % (len(errors), path))
        return 1
    print("%s: %d messages, placeholders and documents as expected" % (path, HIGHEST + 1))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
