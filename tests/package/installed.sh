#!/usr/bin/env bash
# Usage: installed.sh BUILD_DIR SCRATCH_DIR PACKAGING_DIR
set -euo pipefail
build=$1 scratch=$2 packaging=$3
rm -rf "$scratch"
mkdir -p "$scratch"
scratch=$(cd "$scratch" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }

appstreamcli validate --no-net "$packaging/example.vantorel.wordlark.metainfo.xml"
desktop-file-validate "$packaging/example.vantorel.wordlark.desktop"

cpack -G DEB -B "$scratch/out" --config "$build/CPackConfig.cmake" >"$scratch/cpack.log" ||
    { cat "$scratch/cpack.log"; fail "cpack"; }
deb=$(echo "$scratch"/out/wordlark_*.deb)
[ -f "$deb" ] || fail "no package in $scratch/out"
depends=$(dpkg-deb -f "$deb" Depends)
for want in libqt6widgets6 espeak-ng-data hunspell-en-us fonts-sil-andika; do
    [[ $depends == *"$want"* ]] || fail "Depends lacks $want: $depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
for want in hunspell-en-gb hunspell-en-ca hunspell-en-au fonts-opendyslexic; do
    [[ $recommends == *"$want"* ]] || fail "Recommends lacks $want: $recommends"
done
dpkg-deb -c "$deb" | awk '{print $6}' >"$scratch/contents"
for want in ./usr/bin/wordlark ./usr/bin/wordlark-settings ./usr/share/wordlark/data/quotes.lst \
    ./usr/share/wordlark/characters/Genie.wlc ./usr/share/applications/example.vantorel.wordlark.desktop \
    ./usr/share/icons/hicolor/scalable/apps/wordlark.svg ./usr/share/man/man1/wordlark.1.gz \
    ./usr/share/doc/wordlark/copyright ./usr/share/metainfo/example.vantorel.wordlark.metainfo.xml; do
    grep -qx "$want" "$scratch/contents" || fail "package lacks $want"
done
! grep -q wordlark-sign "$scratch/contents" || fail "the maker's signer is packaged"

# A fresh root with an empty package database.
root=$scratch/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
install_deb() {
    dpkg --root="$root" --force-depends --force-script-chrootless -i "$deb" >>"$scratch/dpkg.log" 2>&1 ||
        { cat "$scratch/dpkg.log"; fail "dpkg -i"; }
}
install_deb
find "$root/usr" | sort >"$scratch/usr-before"

# The desktop account: an empty home and nothing of ours in the environment.
export HOME=$scratch/home
mkdir -p "$HOME"
unset XDG_DATA_HOME XDG_CONFIG_HOME WORDLARK_HOME WORDLARK_CONFIG_HOME WORDLARK_APP_DIR \
    WORDLARK_ASSETS WORDLARK_TEST_SCRATCH QT_QPA_PLATFORM
export WORDLARK_TIME_SCALE=0.05
data=$HOME/.local/share/wordlark

# Starts the installed program under the X server of this script, waits for `expect` in its
# transcript after typing `name` and Enter in the name box, then leaves through File > Exit.
run_program() {
    local name=$1 expect=$2
    XDG_DATA_HOME=${3:-} WORDLARK_TRANSCRIPT=$scratch/transcript \
        xvfb-run -a -s "-screen 0 1280x1024x24" bash "$(dirname "$0")/drive.sh" \
        "$root/usr/bin/wordlark" "$scratch/transcript" "$name" "$expect"
}

# First start: the name screen greets, the name is typed, the child's files land in the
# data folder.
: >"$scratch/transcript"
run_program Ann "Thank-You Ann" || fail "first start"
[ -f "$data/Users/Ann/words.dat" ] || fail "no word bank in $data/Users/Ann"
[ -f "$data/.wordlark-seeded" ] || fail "data folder not seeded"
cmp -s "$data/data/quotes.lst" "$root/usr/share/wordlark/data/quotes.lst" || fail "quotes.lst not seeded"
[ ! -e "$data/images" ] || fail "pictures copied instead of read in place"
find "$root/usr" | sort | cmp -s - "$scratch/usr-before" || fail "the program wrote below /usr"

# A week of words and a parent's own joke, then the package again (an upgrade to itself).
printf 'cat\r\ndog\r\n' >"$data/Users/Ann/words.dat"
printf 'The cat sat.\r\nThe dog ran.\r\n' >"$data/Users/Ann/sens.dat"
printf 'Our own family joke.\r\n' >"$data/data/quotes.lst"
install_deb
: >"$scratch/transcript"
run_program Ann "If you would like to study the words you have already saved." || fail "start after upgrade"
[ "$(cat "$data/Users/Ann/words.dat")" = $'cat\r\ndog\r' ] || fail "words lost in the upgrade"
[ "$(cat "$data/data/quotes.lst")" = $'Our own family joke.\r' ] || fail "the family's joke was replaced"

# Removing the package leaves the family's files.
dpkg --root="$root" --force-script-chrootless -r wordlark >>"$scratch/dpkg.log" 2>&1 || fail "dpkg -r"
[ ! -e "$root/usr/bin/wordlark" ] || fail "program left after removal"
[ -f "$data/Users/Ann/words.dat" ] || fail "words lost on removal"

# A data folder that cannot be made: one message naming it, then the program quits and writes
# nothing. (The package is installed again for this.)
install_deb
blocked=$scratch/blocked-file
echo x >"$blocked"
: >"$scratch/transcript"
rm -rf "$HOME"
mkdir -p "$HOME"
if run_program "" "MessageBox" "$blocked"; then fail "program went on without a data folder"; fi
grep -q "MessageBox.*$blocked/wordlark.*not a directory" "$scratch/transcript" ||
    fail "no message naming $blocked/wordlark: $(cat "$scratch/transcript")"
for made in "$HOME/.local/share/wordlark" "$HOME/.config/wordlark" "$root/usr/bin/Users"; do
    [ ! -e "$made" ] || fail "wrote $made"
done
echo "package test passed: $(du -k "$deb" | cut -f1) kB package"
