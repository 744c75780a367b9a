#!/usr/bin/env bash
# How long scripts/db restore takes for a large backup, this checkout's against the one of
# another revision, side by side: the same file on the same server, in turns (which one goes
# first changes every round, so that a machine getting busier weighs on both alike).
#   bench/restore-timing.sh [ROWS] [ROUNDS] [REVISION]    e.g. bench/restore-timing.sh 1200000 7 main
# ROWS: lines of stock adjustments (1200000), with a tenth as many adjustments and as many
# rows of the transaction log, in a backup written by scripts/db backup; ROUNDS: restores of
# each (7); REVISION: the git revision whose scripts/db is measured (main). Prints each
# restore's seconds, each one's median, their ratio and the median of the rounds' ratios.
# OMBRIT_OTHER_BUILD_DIR: the build whose ombrit-db the other revision's scripts/db runs (this
# checkout's build when unset), to measure two builds of the commands.
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
rows="${1:-1200000}"; rounds="${2:-7}"; revision="${3:-main}"
[[ "$rows" =~ ^[0-9]+$ && "$rounds" =~ ^[0-9]+$ ]] || { sed -n '2,9p' "$0" >&2; exit 2; }

parent=/tmp; [ -d /dev/shm ] && [ -w /dev/shm ] && parent=/dev/shm
work="$(mktemp -d "$parent/restore-timing.XXXXXX")"
trap '"$work/this/scripts/db" stop "$work/db" >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8 OMBRIT_BACKUP_DIR="$work/kept"
# This checkout's scripts/db runs the commands of its own build (ombrit-db).
export OMBRIT_BUILD_DIR="${OMBRIT_BUILD_DIR:-$HERE/build}"

# Each script in a folder that holds this checkout's schema as its own: copied, so that an
# edit of the checkout's during the run does not change the one that runs.
for which in this other; do
  mkdir -p "$work/$which/scripts"
  ln -s "$HERE/schema" "$work/$which/schema"
done
# scripts/db with the files it reads beside it (its port choice), where the revision has them.
for f in db ports.sh; do
  [ ! -e "$HERE/scripts/$f" ] || cp "$HERE/scripts/$f" "$work/this/scripts/$f"
  if git -C "$HERE" cat-file -e "$revision:scripts/$f" 2>/dev/null; then
    git -C "$HERE" show "$revision:scripts/$f" > "$work/other/scripts/$f"
  fi
done
chmod 700 "$work/this/scripts/db" "$work/other/scripts/db"

this="$work/this/scripts/db"
"$this" start "$work/db" >/dev/null
"$this" create "$work/db" ombrit
socket="$(sed -n 's/^OMBRIT_DB_SOCKET=//p' "$work/db/env")"
heads=$((rows / 10 > 0 ? rows / 10 : 1))
mariadb --no-defaults --socket="$socket" ombrit <<EOT
INSERT INTO qoINTPenyesuaian (BuktiTPenyesuaian, TglTPenyesuaian, TglCreate, IdMUserCreate, Keterangan)
  SELECT CONCAT('PNY/2026/', LPAD(seq, 7, '0')), '2026-01-01' + INTERVAL (seq MOD 365) DAY,
    '2026-01-01 08:00:00' + INTERVAL seq MINUTE, 1, CONCAT('Penyesuaian stok gudang ', seq MOD 7)
  FROM seq_1_to_$heads;
INSERT INTO qoINTPenyesuaianD (IdTPenyesuaian, IdMPrk, IdMBrg, Qty, HrgStn, SubTotal, HPP, HPPTotal, Nilai, Keterangan)
  SELECT 1 + (seq - 1) MOD $heads, 100 + seq MOD 40, 1 + seq MOD 5000, CAST(seq MOD 21 AS SIGNED) - 10, 1250.5 + seq MOD 997,
    (CAST(seq MOD 21 AS SIGNED) - 10) * (1250.5 + seq MOD 997), 1100.25, (CAST(seq MOD 21 AS SIGNED) - 10) * 1100.25, 0,
    IF(seq MOD 3 = 0, CONCAT('selisih hitung ', seq), '')
  FROM seq_1_to_$rows;
INSERT INTO qoSYLogTrans (JenisTrans, IdTrans, Activity) SELECT 'PNY', seq, 'Create' FROM seq_1_to_$heads;
EOT
file="$("$this" backup "$work/db" ombrit "$work/file")"
echo "backup: $(du -h "$file" | cut -f1), $((rows + 2 * heads)) rows; $rounds rounds, this checkout against $revision" >&2

# One restore of the file by SCRIPT: its seconds.
restore() {
  local script="$1" start end
  start="$(date +%s.%N)"
  local build="$OMBRIT_BUILD_DIR"
  [ "$script" = "$this" ] || build="${OMBRIT_OTHER_BUILD_DIR:-$OMBRIT_BUILD_DIR}"
  OMBRIT_BUILD_DIR="$build" "$script" restore "$work/db" ombrit "$file" 2>"$work/restore.log" >/dev/null ||
    { cat "$work/restore.log" >&2; exit 1; }
  end="$(date +%s.%N)"
  rm -rf "$work/kept"
  echo "$end - $start" | bc
}
: > "$work/times"
for round in $(seq 1 "$rounds"); do
  order="this other"; [ $((round % 2)) = 0 ] && order="other this"
  for which in $order; do
    script="$this"; [ "$which" = other ] && script="$work/other/scripts/db"
    secs="$(restore "$script")"
    echo "$which $secs $round" >> "$work/times"
    echo "round $round: $which $secs s" >&2
  done
done
median() { awk -v w="$1" '$1 == w { print $2 }' "$work/times" | sort -n |
  awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
a="$(median this)"; b="$(median other)"
echo "median: this checkout $a s, $revision $b s, ratio $(echo "scale=3; $a / $b" | bc)"
# Within each round the two ran on the same machine's load: their ratio, and its median.
awk '{ t[$3, $1] = $2 } END { for (r = 1; t[r, "this"] != ""; r++) print t[r, "this"] / t[r, "other"] }' "$work/times" |
  sort -n | awk '{ v[NR] = $1 } END { printf "median of the rounds'"'"' ratios: %.3f\n", (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
