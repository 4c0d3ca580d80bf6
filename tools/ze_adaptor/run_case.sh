#!/usr/bin/env bash
# Runs one end-to-end case of the database adaptors over SQLite:
#   run_case.sh ZE_ADAPTOR MODULE SQLITE3 SCHEMA CASE
# makes a fresh SQLite file from SCHEMA with the sqlite3 program, runs CASE
# through ze_adaptor with MODULE (case_steps.sh tells how), and compares
# everything printed with the case's expected output for the adaptor. Both adaptors read one connection
# string: the ODBC driver "SQLite3" and the file. Exit 77 (a skip) when
# sqlite3 or the driver is missing.
set -uo pipefail
source "$(dirname "$0")/case_steps.sh"

runner=$1 module=$2 sqlite3=$3 schema=$4 case_file=$5
engine=${module#Ze}
expected=$(expected_output "$case_file" "${engine%Adapt400}")

if [[ ! -x $sqlite3 ]]; then
  echo "skipped: the sqlite3 program is missing"
  exit 77
fi
if [[ $module == *Odbc* ]] && ! odbcinst -q -d -n SQLite3 >/dev/null 2>&1; then
  echo "skipped: the ODBC driver SQLite3 is not registered (scripts/setup registers it)"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
database=$work/test.db
"$sqlite3" "$database" <"$schema" || exit 1

# Device paths of the data layer resolve below the host root.
export ZE_DEVICE_ROOT=/ ZE_ACP=1252
run_case "$runner" "$module" "DRIVER=SQLite3;Database=$database" "$case_file" "$sqlite3" "$database" >"$work/actual"

if ! diff -u "$expected" "$work/actual"; then
  echo "the output of $case_file through $module differs from $expected"
  exit 1
fi
