#!/bin/sh
# Makes the Debian package as `make package` does, in a build folder of its
# own, and checks it as a distribution would: lintian reports nothing, not
# at its pedantic and info levels either (each override carries its
# reason); the program, its man page, completion, copyright file and
# changelog are where Debian wants them; the copyright file carries LICENSE
# whole; the program is stripped, fully RELRO (bound now) and without a
# .comment section; and the packaged program runs. Then installs as `make
# install` does, in a staging folder: the program stripped there too.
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
lintian --pedantic --display-info --fail-on error,warning,info,pedantic "$deb" 2>/dev/null ||
  fail "lintian reports something, at the pedantic or info level at least"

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

# Stripped (no symbol table), bound now (full RELRO), no .comment section.
check_binary() {
  sections=$(readelf -S -W "$1")
  if echo "$sections" | grep -q ' \.symtab '; then fail "$2 is not stripped"; fi
  if echo "$sections" | grep -q ' \.comment '; then fail "$2 has a .comment section"; fi
  readelf -d "$1" | grep -q 'BIND_NOW' || fail "$2 is not bound now (no full RELRO)"
  readelf -l -W "$1" | grep -q 'GNU_RELRO' || fail "$2 has no RELRO segment"
}
check_binary "$unpacked/usr/games/tulvar" "the packaged program"

staged=$package_build/staged
rm -rf "$staged"
if ! make -C "$source_dir" --no-print-directory install BUILD="$package_build/install-build" DESTDIR="$staged" \
  PREFIX=/usr JOBS=4 >"$package_build.install.log" 2>&1; then
  cat "$package_build.install.log"
  fail "make install"
else
  check_binary "$staged/usr/bin/tulvar" "the program make install installs"
fi

[ "$failures" -eq 0 ] || exit 1
echo "lintian: nothing reported, pedantic and info levels included; the program stripped, bound now, no .comment"
