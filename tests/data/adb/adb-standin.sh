#!/bin/sh
# Stand-in for adb in tests: no device can exist here, so this answers as real devices did. Each
# answer lies beside this script as QUESTION.txt (printed) and QUESTION.rc (the exit code, 0 when
# missing); QUESTION.hang makes it hang instead. The questions: devices (devices -l),
# getprop-SERIAL (-s SERIAL shell getprop), install-SERIAL (-s SERIAL install -r APK), kill-server.
# Every call's arguments are appended to calls.log, each one in brackets.
here=$(dirname "$0")
for argument in "$@"; do printf '[%s]' "$argument"; done >> "$here/calls.log"
echo >> "$here/calls.log"
serial=
if [ "$1" = "-s" ]; then
    serial=$2
    shift 2
fi
case "$1" in
    devices) question=devices ;;
    shell) question=getprop-$serial ;;
    install) question=install-$serial ;;
    kill-server) question=kill-server ;;
    *) echo "adb: unknown command $1" >&2; exit 1 ;;
esac
if [ -e "$here/$question.hang" ]; then
    exec sleep 120
fi
if [ ! -e "$here/$question.txt" ]; then
    [ "$question" = kill-server ] && exit 0
    echo "adb: device '$serial' not found" >&2
    exit 1
fi
cat "$here/$question.txt"
if [ -e "$here/$question.rc" ]; then
    exit "$(cat "$here/$question.rc")"
fi
exit 0
