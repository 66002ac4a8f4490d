#!/bin/sh
# An installation as `cmake --install` makes it, made read-only and started by an
# unprivileged user with a fresh configuration folder: the user's settings are seeded from
# it, the machine types load from the user's folder, an edit lands there and never in the
# installation, a second start seeds nothing, and a type the user removed stays removed.
#   InstalledReadOnly.sh BUILD_DIR EC_INI
set -eu
build=$1
ecini=$2
if [ "$(id -u)" != 0 ]; then
  echo "needs root: a normal user owns what it installs and may make it writable again"
  exit 77
fi
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
chmod 755 "$work"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
chmod -R a-w "$prefix"
config=$work/config
mkdir "$config"
chown nobody:nogroup "$config"
user="VELMO Integration/velmo"
run() {
  setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$config" HOME="$config" "$@"
}
fail() { echo "FAILED: $*"; exit 1; }
snapshot() { (cd "$prefix" && find . -type f -exec md5sum {} + | sort); }

before=$(snapshot)
run "$prefix/bin/VELMOEdit" --list-types >"$work/out1" 2>"$work/err1" || fail "first start: $(cat "$work/err1")"
cat "$work/out1"
grep -q "^configuration root	$config/$user\$" "$work/out1" || fail "configuration root not the user's"
types=$(grep -c "	$config/$user/Types/.*\.MAC\$" "$work/out1" || true)
[ "$types" -eq 4 ] || fail "$types machine types loaded from the user's folder, not 4"
placed=$(grep -c "placed in the user's settings" "$work/err1" || true)
[ "$placed" -eq 4 ] || fail "$placed files seeded, not the 4 machine types: $(cat "$work/err1")"
[ -s "$config/$user/VELMOEdit.log" ] || fail "no log in the user's folder"

# An edit lands in the user's copy; the installation's file refuses it.
run "$ecini" set "$config/$user/Types/Mill Cell 1.MAC" GENERAL EDITED Yes || fail "edit of the user's type"
grep -q "EDITED" "$config/$user/Types/Mill Cell 1.MAC" || fail "the edit did not land"
if run "$ecini" set "$prefix/lib/velmo/Types/Mill Cell 1.MAC" GENERAL EDITED Yes 2>/dev/null; then
  fail "the installation's file took an edit"
fi

# Second start: nothing seeded again. A removed type stays removed.
run rm "$config/$user/Types/Text Files.MAC"
run "$prefix/bin/VELMOEdit" --list-types >"$work/out2" 2>"$work/err2" || fail "second start"
grep -q "placed in the user's settings" "$work/err2" && fail "seeded again: $(cat "$work/err2")"
types=$(grep -c "	$config/$user/Types/.*\.MAC\$" "$work/out2" || true)
[ "$types" -eq 3 ] || fail "$types machine types after removing one, not 3"
grep -q "EDITED" "$config/$user/Types/Mill Cell 1.MAC" || fail "the edit was overwritten"

[ "$before" = "$(snapshot)" ] || fail "the installation changed"
echo "installed read-only: seeded, loaded, edited per user, nothing written to the installation"
