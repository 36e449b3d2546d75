#!/usr/bin/env bash
# Installs a verified, unpacked build in place of the application folder once
# the running application has ended, then starts the new build.
#   install_update_linux.sh STAGING_DIR APPLICATION_DIR PID
# Beside STAGING_DIR lies "expected_build", the build number that was offered;
# the payload must state the same one (its velatro3.package), so an older
# signed build cannot be served again. The new files go to a folder beside
# the application folder and the two are swapped by rename: a failure leaves
# the old installation whole, never a mix.
set -u
staging="$1"
target="${2%/}"
pid="$3"
work="$(dirname -- "$staging")"
wait_s="${VELATRO3_UPDATE_WAIT_SECONDS:-120}"

fail() {
  echo "velatro3: actualizarea nu a fost instalată: $*" >&2
  exit 1
}

# Wait for the application to end; give up (nothing touched) if it does not.
for _ in $(seq 1 $((wait_s * 2))); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.5
done
if kill -0 "$pid" 2>/dev/null; then
  fail "aplicația nu s-a închis"
fi

# The archive holds either the folder's content (with its bin/) or one top
# folder with it.
src="$staging"
entries=("$staging"/*)
if [ ! -d "$staging/bin" ] && [ "${#entries[@]}" -eq 1 ] && [ -d "${entries[0]}" ] && [ ! -L "${entries[0]}" ]; then
  src="${entries[0]}"
fi

# The same refusals as after unpacking, in case the tree changed since.
if [ -n "$(find "$src" \( -type b -o -type c -o -type p -o -type s -o -perm /6000 \) -print -quit)" ]; then
  fail "fișiere speciale sau drepturi setuid în pachet"
fi

expected="$(tr -dc '0-9' < "$work/expected_build" 2>/dev/null)"
package="$src/bin/velatro3.package"
[ -f "$package" ] || package="$src/velatro3.package"
stated="$(sed -n 's/^build=\([0-9]*\).*$/\1/p' "$package" 2>/dev/null | head -n 1)"
if [ -z "$expected" ] || [ "$stated" != "$expected" ]; then
  fail "pachetul are versiunea '${stated}', nu ${expected}"
fi

parent="$(dirname -- "$target")"
base="$(basename -- "$target")"
fresh="$parent/.$base.new.$$"
old="$parent/.$base.old.$$"
rm -rf -- "$fresh"
if ! { mkdir -p -- "$fresh" && cp -a -- "$src"/. "$fresh"/; }; then
  rm -rf -- "$fresh"
  fail "copierea fișierelor noi a eșuat"
fi
if [ -e "$target" ] && ! mv -- "$target" "$old"; then
  rm -rf -- "$fresh"
  fail "dosarul aplicației nu a putut fi mutat"
fi
if ! mv -- "$fresh" "$target"; then
  [ -e "$old" ] && mv -- "$old" "$target"
  rm -rf -- "$fresh"
  fail "versiunea nouă nu a putut fi pusă în locul celei vechi"
fi
rm -rf -- "$old"

exe="$target/bin/velatro3"
[ -x "$exe" ] || exe="$target/velatro3"
if [ -x "$exe" ]; then
  setsid "$exe" >/dev/null 2>&1 < /dev/null &
fi

rm -rf -- "$work"
exit 0
