#!/usr/bin/env bash
# Runs one of the disc helpers of a Windows build under Wine, with the test
# programs of tests/wine in the player's and the uninstaller's place. It
# starts a virtual display and a Wine prefix of its own in a temporary folder;
# both go at the end, and every Wine program is killed when it outlives its
# time, so that a dialog nobody answers cannot hold the suite.
#
#   tests/wine/run-wine-tests.sh launcher|uninstall <disc folder> <test programs folder>
set -euo pipefail

part=${1:?usage: run-wine-tests.sh launcher|uninstall <disc folder> <test programs folder>}
disc_build=$(cd "${2:?}" && pwd)
programs=$(cd "${3:?}" && pwd)

work=$(mktemp -d)
xvfb=""
cleanup() {
    WINEPREFIX=$work/prefix timeout 30 wineserver -k 2>/dev/null || true
    [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display number and writes it to the pipe.
exec {displayfd}<> <(:)
Xvfb -displayfd "$displayfd" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
read -r -t 10 -u "$displayfd" number || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$number"

# Wine keeps to the temporary folder: its prefix there, and the home folder
# too, where it would link its own folders and add menu entries.
export WINEPREFIX=$work/prefix HOME=$work/home WINEDEBUG=-all
mkdir -p "$HOME"
# No menu entries, and no prompts to install Wine's .NET and HTML engines.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
export QZV2_START_RECORD=$work/started.txt

# The Windows form of a path here: Wine's drive Z: is the root.
winpath() { printf 'Z:%s' "${1//\//\\}"; }

failed=0
# Runs one Windows program under Wine, killed after `limit` seconds.
run() {
    local limit=$1
    shift
    if ! timeout -k 5 "$limit" wine "$@" </dev/null; then
        echo "FAILED: $*"
        failed=1
    fi
}

key='HKLM\SOFTWARE\Harrowen Orvel Inc\Brindlemoor II\1.0'

timeout -k 5 180 wineboot --init </dev/null >/dev/null 2>&1 || { echo "the Wine prefix cannot be made" >&2; exit 1; }

case $part in
launcher)
    disc=$work/disc game=$work/game elsewhere=$work/elsewhere
    mkdir -p "$disc" "$game" "$elsewhere"
    cp "$disc_build/DISCMENU.EXE" "$disc/"
    driver=$programs/launcherdriver.exe

    echo "--- no game installed"
    run 120 "$driver" "$disc/DISCMENU.EXE" offers-install
    echo "--- the game running"
    run 120 "$driver" "$disc/DISCMENU.EXE" game-running
    echo "--- Install without an installer on the disc"
    run 120 "$driver" "$disc/DISCMENU.EXE" install-missing
    echo "--- Install starts the disc's installer, not one in the current directory"
    cp "$programs/recordstart.exe" "$disc/SETUP.EXE"
    cp "$programs/recordstart.exe" "$elsewhere/SETUP.EXE"
    cd "$elsewhere"
    run 120 "$driver" "$disc/DISCMENU.EXE" installs "$(winpath "$disc")\\SETUP.EXE"
    cd "$work"

    echo "--- installed, but the game's program is gone"
    run 60 reg add "$key" /v InstallPath /t REG_SZ /d "$(winpath "$game")" /f >/dev/null
    run 120 "$driver" "$disc/DISCMENU.EXE" offers-install
    echo "--- installed: Play starts the game in its directory"
    cp "$programs/recordstart.exe" "$game/QZV2.EXE"
    run 120 "$driver" "$disc/DISCMENU.EXE" plays "$(winpath "$game")\\QZV2.EXE" "$(winpath "$game")"
    ;;
uninstall)
    game=$work/game strays=$work/strays
    mkdir -p "$game" "$strays"
    driver=$programs/uninstalldriver.exe
    hook=$disc_build/QZVUNINS.DLL
    option="-c$(winpath "$game")\\QZVUNINS.DLL"
    saves=(000.SAV 007.SAV 049.SAV 999.SAV)
    others=(QZV2.EXE QZV2.INI NOTES.TXT BACKUP.SAV)
    for f in "${saves[@]}" "${others[@]}"; do echo "$f" >"$game/$f"; done

    # Each check prints its line; `expect` compares what is left.
    expect() {
        local left
        left=$(cd "$1" && ls | sort | xargs)
        if [[ $left == "$2" ]]; then
            echo "ok: left in $(basename "$1"): $left"
        else
            echo "FAILED: left in $(basename "$1"): $left; expected $2"
            failed=1
        fi
    }
    everything=$(printf '%s\n' "${saves[@]}" "${others[@]}" | sort | xargs)
    kept=$(printf '%s\n' "${others[@]}" | sort | xargs)

    echo "--- no -c on the command line: no question"
    run 120 "$driver" "$hook" none
    expect "$game" "$everything"
    echo "--- saved games beside no game program: no question"
    echo x >"$strays/001.SAV"
    run 120 "$driver" "$hook" none "-c$(winpath "$strays")\\QZVUNINS.DLL"
    expect "$strays" "001.SAV"
    echo "--- No keeps the saved games and says so"
    run 120 "$driver" "$hook" no "$option"
    expect "$game" "$everything"
    echo "--- Yes deletes exactly the saved games"
    run 120 "$driver" "$hook" yes "$option"
    expect "$game" "$kept"
    echo "--- no saved games left: no question"
    run 120 "$driver" "$hook" none "$option"
    expect "$game" "$kept"
    ;;
*)
    echo "unknown part $part" >&2
    exit 2
    ;;
esac

exit $failed
