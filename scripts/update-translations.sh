#!/usr/bin/env bash
# Brings translations/cuewright_en.ts up to date with the texts in the code:
# new texts come in unfinished, texts the code no longer has go.
#   update-translations.sh LUPDATE            rewrites the committed file
#   update-translations.sh LUPDATE --check [TS]    fails when the committed
#       file (or TS) is not what lupdate would make of it, or an entry has no
#       English
set -euo pipefail
lupdate=${1:?lupdate}
mode=${2:-update}
root="$(cd "$(dirname "$0")/.." && pwd)"
ts="$root/translations/cuewright_en.ts"
[ "$mode" = --check ] && [ -n "${3:-}" ] && ts=$(realpath "$3")
cd "$root"

# The program's texts: every window and portable library, not the batch tool
# (sami/cli), which speaks English on its own.
mapfile -t sources < <(find app editor sami player settings platform resources -path sami/cli -prune -o \
    -type f \( -name '*.cpp' -o -name '*.h' \) -print | LC_ALL=C sort)
run() {
    "$lupdate" -silent -I "$root" -locations none -no-obsolete -source-language ko -target-language en \
        -tr-function-alias QT_TRANSLATE_NOOP+=CW_TR_NOOP,translate+=Translate "${sources[@]}" -ts "$1"
}

if [ "$mode" != --check ]; then
    run "$ts"
    exit 0
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cp "$ts" "$scratch/current.ts"
run "$scratch/current.ts" >"$scratch/lupdate.log" 2>&1 || { cat "$scratch/lupdate.log"; exit 1; }
status=0
if ! diff -u "$ts" "$scratch/current.ts"; then
    echo "translations/cuewright_en.ts is not current: build the target cuewright_lupdate and fill in the English" >&2
    status=1
fi
# Every entry has its English.
if grep -n -B3 -E '<translation( type="unfinished")?>(</translation>)?$|<translation type="(unfinished|vanished|obsolete)"' \
    "$scratch/current.ts"; then
    echo "entries above have no English" >&2
    status=1
fi
((status == 0)) && echo "every text of the code is in the translation, with its English"
exit $status
