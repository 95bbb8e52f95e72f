#!/usr/bin/env bash
# Kills the installer at random moments, reruns it, and compares the result with an unkilled
# installation: the same files, each database with the same tables and row counts. Not run by CI.
# Usage: bench/kill-install-loop.sh [kills] [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-30}
build=${2:-build/dev}
installer="$build/apps/vantorel-install/vantorel-install"
command -v python3 >/dev/null || { echo "python3 is needed for the comparison" >&2; exit 2; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Lists every file under a root: a database as its tables and row counts, any other file as its size.
describe() {
  python3 - "$1" <<'PY'
import os, sqlite3, sys
root = sys.argv[1]
for folder, _, files in sorted(os.walk(root)):
    for name in sorted(files):
        path = os.path.join(folder, name)
        rel = os.path.relpath(path, root)
        with open(path, 'rb') as f:
            head = f.read(15)
        if head != b'SQLite format 3':
            print(rel, os.path.getsize(path))
            continue
        db = sqlite3.connect(path)
        db.create_collation('NOCASE', lambda a, b: (a.casefold() > b.casefold()) - (a.casefold() < b.casefold()))
        tables = sorted(r[0] for r in db.execute("SELECT name FROM sqlite_master WHERE type = 'table'"))
        print(rel, ' '.join('%s=%d' % (t, db.execute('SELECT Count(*) FROM "%s"' % t).fetchone()[0]) for t in tables))
PY
}

run() { XDG_DATA_HOME="$1/data" XDG_CONFIG_HOME="$1/config" HOME="$1" "$installer" >/dev/null 2>&1; }

run "$scratch/whole"
describe "$scratch/whole/data" >"$scratch/whole.txt"

failures=0
for i in $(seq 1 "$kills"); do
  home="$scratch/k$i"
  XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" HOME="$home" "$installer" >/dev/null 2>&1 &
  pid=$!
  sleep "0.$(printf '%03d' $((RANDOM % 400)))"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if ! run "$home"; then
    echo "kill $i: the rerun failed" >&2
    failures=$((failures + 1))
    continue
  fi
  if ! diff -u "$scratch/whole.txt" <(describe "$home/data") >"$scratch/diff.txt"; then
    echo "kill $i: differs from an unkilled installation" >&2
    cat "$scratch/diff.txt" >&2
    failures=$((failures + 1))
  fi
  rm -rf "$home"
done
echo "$kills kills, $failures different"
[ "$failures" -eq 0 ]
