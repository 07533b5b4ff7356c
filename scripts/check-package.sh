#!/usr/bin/env bash
# Builds the Debian package from a configured build directory, unpacks it
# into a scratch root and checks what a fresh machine would receive.
set -euo pipefail
build=$1
cd "$build"
cpack -G DEB >/dev/null
deb=$(ls -t kalvaro_*.deb | head -n 1)
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

fail=0
for f in usr/bin/kalvaro usr/bin/Liesmich.txt \
         usr/share/applications/org.example.Kalvaro.desktop \
         usr/share/metainfo/org.example.Kalvaro.metainfo.xml \
         usr/share/icons/hicolor/32x32/apps/org.example.Kalvaro.png \
         usr/share/icons/hicolor/scalable/apps/org.example.Kalvaro.svg; do
  if [[ ! -s "$root/$f" ]]; then echo "missing from package: /$f"; fail=1; fi
done
[[ -x "$root/usr/bin/kalvaro" ]] || { echo "kalvaro is not executable"; fail=1; }

# kalvaro-calc, its manual page and its bash completion.
for f in usr/bin/kalvaro-calc usr/share/man/man1/kalvaro-calc.1.gz \
         usr/share/bash-completion/completions/kalvaro-calc; do
  [[ -s "$root/$f" ]] || { echo "missing from package: /$f"; fail=1; }
done

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for d in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6 fonts-liberation qt6-qpa-plugins; do
  grep -q "$d" <<<"$depends" || { echo "Depends lacks $d"; fail=1; }
done
# Every dependency must be installable here (apt-get install ./kalvaro_*.deb).
for pkg in $(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/ //g' | sort -u); do
  [[ -z "$pkg" ]] && continue
  apt-cache show "$pkg" >/dev/null 2>&1 || { echo "no such package: $pkg"; fail=1; }
done
exit $fail
