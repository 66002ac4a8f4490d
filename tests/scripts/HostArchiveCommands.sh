#!/bin/sh
# VELMOEdit --export / --import on two copies of the sample installation, without a window:
# an export, an import refused for a taken name that leaves the second installation's types
# byte-identical, an import with renames, and a damaged archive refused with its message.
# $1: the built sample installation, $2: VELMOEdit.
set -u
install=$1
host=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$install"/. "$work/first"
cp -r "$install"/. "$work/second"
export XDG_CONFIG_HOME="$work/appdata"
fail() { echo "FAIL: $*"; exit 1; }

"$host" --install "$work/first" --export "Mill Cell 1" "text files" "$work/types.zip" || fail "export"
test -s "$work/types.zip" || fail "no archive written"
"$host" --install "$work/first" --export "No Such Type" "$work/none.zip" && fail "export of an unknown type"
test -e "$work/none.zip" && fail "archive written for an unknown type"

cp -r "$work/second/Types" "$work/types-before"
out=$("$host" --install "$work/second" --import "$work/types.zip" 2>&1) && fail "import over taken names: $out"
echo "$out" | grep -q -- '--rename' || fail "no hint at --rename: $out"
diff -r "$work/types-before" "$work/second/Types" || fail "refused import changed the types folder"

head -c 200 "$work/types.zip" > "$work/cut.zip"
out=$("$host" --install "$work/second" --import "$work/cut.zip" 2>&1) && fail "damaged archive imported: $out"
echo "$out" | grep -qi 'damaged' || fail "no message about the damage: $out"
diff -r "$work/types-before" "$work/second/Types" || fail "refused damaged archive changed the types folder"

"$host" --install "$work/second" --import "$work/types.zip" --rename "mill cell 1=Mill Cell 1 (home)" \
    --rename "Text Files=Texts from home" || fail "import with renames"
grep -q "DESCRIPTION.*= Mill Cell 1 (home)" "$work/second/Types/MILL CELL 1 (HOME).MAC" || fail "renamed type"
grep -q "DESCRIPTION.*= Texts from home" "$work/second/Types/TEXTS FROM HOME.MAC" || fail "second renamed type"
out=$("$host" --install "$work/second" --page 0 --library /nonexistent 2>&1)
echo "$out" | grep -q "6 machine types loaded" || fail "the host does not load the imported types: $out"
echo "export and import on the command line work"
