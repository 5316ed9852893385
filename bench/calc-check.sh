#!/bin/sh
# Hands the sample exports to a real spreadsheet program and checks that it reads back every
# cell as the grid showed it: a CAP "00184" stays "00184", a note "=1+1" stays text, "&", "<",
# quotes, "è" and "€" arrive as typed, an empty archive gives empty rows.
#
# Run by hand where LibreOffice is installed (never in CI):
#     bench/calc-check.sh [path of bench_exports]
# Default: build/release/bench/bench_exports. Exit status 0 when every cell matches.
set -eu

bench=${1:-build/release/bench/bench_exports}
command -v soffice >/dev/null 2>&1 || { echo "soffice (LibreOffice) is not installed" >&2; exit 2; }
[ -x "$bench" ] || { echo "no benchmark program at $bench" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bench" --samples "$work/samples" >/dev/null
mkdir -p "$work/csv"
for xls in "$work"/samples/*.xls; do
    # The file is an HTML table: Calc's HTML import reads it as a worksheet. The export filter
    # writes comma-separated UTF-8 (76) with double quotes around text that needs them.
    soffice --headless --infilter="HTML (StarCalc)" \
        --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76' \
        --outdir "$work/csv" "$xls" >/dev/null 2>&1
done

python3 - "$work" <<'PY'
import csv, glob, os, re, sys

work = sys.argv[1]

def rows(path):
    with open(path, newline='', encoding='utf-8') as f:
        # HTML folds runs of blanks into one: compare as a browser would show the cell.
        out = [[re.sub(r'\s+', ' ', c).strip() for c in r] for r in csv.reader(f)]
    width = max((len(r) for r in out), default=0)
    out = [r + [''] * (width - len(r)) for r in out]
    while out and not any(out[-1]):  # trailing empty rows are not part of the used area
        out.pop()
    return out

failures = 0
for dump in sorted(glob.glob(os.path.join(work, 'samples', '*.grid.csv'))):
    name = os.path.basename(dump)[:-len('.grid.csv')]
    converted = os.path.join(work, 'csv', name + '.csv')
    if not os.path.exists(converted):
        print(f'{name}: the spreadsheet program wrote nothing')
        failures += 1
        continue
    want, got = rows(dump), rows(converted)
    width = max(max((len(r) for r in want), default=0), max((len(r) for r in got), default=0))
    want = [r + [''] * (width - len(r)) for r in want]
    got = [r + [''] * (width - len(r)) for r in got]
    bad = 0
    for i in range(max(len(want), len(got))):
        w = want[i] if i < len(want) else [''] * width
        g = got[i] if i < len(got) else [''] * width
        for j, (a, b) in enumerate(zip(w, g)):
            if a != b:
                bad += 1
                if bad <= 10:
                    print(f'{name}: row {i + 1}, column {j + 1}: expected {a!r}, read {b!r}')
    cells = [c for r in got for c in r]
    if name == 'Clienti':
        for must in ('00184', '=1+1'):
            if must not in cells:
                print(f'{name}: {must!r} did not come back as text')
                bad += 1
    print(f'{name}: ' + ('ok' if bad == 0 else f'{bad} cells differ'))
    failures += bad
sys.exit(1 if failures else 0)
PY
