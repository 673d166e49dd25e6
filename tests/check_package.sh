#!/bin/sh
# Makes the Debian package as `make package` does, in a build folder of its
# own, and checks it as a distribution would: lintian reports no error and
# no warning; the program, its man page, completion, copyright file and
# changelog are where Debian wants them; the copyright file carries LICENSE
# whole; and the packaged program runs.
# Usage: check_package.sh SOURCE_DIR PACKAGE_BUILD_DIR
set -eu

source_dir=$1
package_build=$2

rm -f "$package_build"/tulvar_*.deb
if ! make -C "$source_dir" --no-print-directory package PACKAGE_BUILD="$package_build" JOBS=4 \
  >"$package_build.log" 2>&1; then
  cat "$package_build.log"
  echo "FAIL: make package" >&2
  exit 1
fi
deb=$(ls "$package_build"/tulvar_*.deb)
echo "package: $deb"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Overridden tags (each with its reason in the package) do not count.
lintian --fail-on error,warning "$deb" 2>/dev/null || fail "lintian reports errors or warnings"

contents=$(dpkg-deb -c "$deb")
for path in ./usr/games/tulvar ./usr/share/man/man6/tulvar.6.gz ./usr/share/doc/tulvar/copyright \
  ./usr/share/doc/tulvar/changelog.Debian.gz ./usr/share/bash-completion/completions/tulvar; do
  echo "$contents" | grep -q " $path\$" || fail "no $path in the package"
done
if echo "$contents" | grep -q ' ./usr/bin/'; then fail "a program in /usr/bin"; fi

unpacked=$package_build/unpacked
rm -rf "$unpacked"
mkdir -p "$unpacked"
dpkg-deb -x "$deb" "$unpacked"
# The licence text of the copyright file, its indentation and " ." taken off.
sed -n '/^License: Expat$/,$p' "$unpacked/usr/share/doc/tulvar/copyright" | tail -n +2 |
  sed -e 's/^ //' -e 's/^\.$//' >"$package_build/licence.txt"
cmp -s "$package_build/licence.txt" "$source_dir/LICENSE" || fail "the copyright file does not carry LICENSE"
"$unpacked/usr/games/tulvar" --version | grep -q '^tulvar [0-9]' || fail "the packaged program does not run"

[ "$failures" -eq 0 ] || exit 1
echo "lintian: no error, no warning"
