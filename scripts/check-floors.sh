#!/usr/bin/env bash
# Fails when a source folder includes a folder on a higher floor:
# app > editor > sami > player, settings > platform > resources.
# A piece two floors share belongs on the lower one.
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"

floor() {
    case "$1" in
        app) echo 6 ;;
        editor) echo 5 ;;
        sami) echo 4 ;;
        player | settings) echo 3 ;;
        platform) echo 2 ;;
        resources) echo 1 ;;
        *) echo 0 ;;
    esac
}

status=0
while IFS= read -r -d '' file; do
    own="${file%%/*}"
    own_floor=$(floor "$own")
    while IFS= read -r included; do
        target="${included%%/*}"
        target_floor=$(floor "$target")
        if ((target_floor > own_floor)); then
            echo "$file includes $included: $target is above $own" >&2
            status=1
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\/[^"]*\)".*/\1/p' "$file")
done < <(find app editor sami player settings platform resources -type f \( -name '*.h' -o -name '*.cpp' \) -print0 2>/dev/null)

if ((status == 0)); then
    echo "every include points to its own floor or a lower one"
fi
exit $status
