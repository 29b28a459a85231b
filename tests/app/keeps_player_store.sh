#!/usr/bin/env bash
# A screenshot run must leave the player's own data folder alone, and --data-dir must be used.
set -euo pipefail
felt=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export XDG_DATA_HOME=$home/share HOME=$home QT_QPA_PLATFORM=offscreen
unset FELT_DATA_DIR
"$felt" --game klondike --screenshot "$home/table.png" --frames 20
[ -s "$home/table.png" ] || { echo "no screenshot written"; exit 1; }
if [ -e "$home/share" ] && [ -n "$(find "$home/share" -type f)" ]; then
    echo "the screenshot run wrote into the player's folder:"; find "$home/share" -type f; exit 1
fi
"$felt" --game klondike --screenshot "$home/again.png" --frames 20 --data-dir "$home/chosen"
[ -d "$home/chosen" ] || { echo "--data-dir was not used"; exit 1; }
[ -z "$(find "$home/share" -type f 2>/dev/null)" ] || { echo "--data-dir run wrote into the player's folder"; exit 1; }
echo ok
