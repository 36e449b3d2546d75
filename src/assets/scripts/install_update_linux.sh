#!/usr/bin/env bash
# Installs a verified, unpacked build over the application folder once the
# running application has ended, then starts the new build.
#   install_update_linux.sh STAGING_DIR APPLICATION_DIR PID
set -u
staging="$1"
target="$2"
pid="$3"

# Wait up to two minutes for the application to end.
for _ in $(seq 1 240); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.5
done

# The archive holds either the folder's content or one top folder with it.
src="$staging"
entries=("$staging"/*)
if [ "${#entries[@]}" -eq 1 ] && [ -d "${entries[0]}" ]; then
  src="${entries[0]}"
fi

if ! cp -a -- "$src"/. "$target"/; then
  echo "velatro3: instalarea actualizării a eșuat" >&2
  exit 1
fi

exe="$target/bin/velatro3"
[ -x "$exe" ] || exe="$target/velatro3"
if [ -x "$exe" ]; then
  setsid "$exe" >/dev/null 2>&1 < /dev/null &
fi

rm -rf -- "$(dirname -- "$staging")"
exit 0
