#!/usr/bin/env bash
# Installs a build into a scratch prefix with `cmake --install` and checks that
# every file lands where a desktop looks for it. Usage: check-install.sh BUILD-DIR [gui|cli]
set -euo pipefail
build=$(cd "${1:?build dir}" && pwd)
kind=${2:-gui}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

cmake --install "$build" --prefix "$root/usr" >/dev/null
bash "$(dirname "$0")/check-layout.sh" "$root/usr" "$kind"
