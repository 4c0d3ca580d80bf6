#!/usr/bin/env bash
# Runs one end-to-end case of the database adaptors:
#   run_case.sh ZE_ADAPTOR MODULE SQLITE3 SCHEMA CASE EXPECTED
# makes a fresh SQLite file from SCHEMA with the sqlite3 program, runs the
# case's steps through ze_adaptor with MODULE, then each "check" line of the
# case through sqlite3 on the same file, and compares everything printed with
# EXPECTED. "option" lines of the case are handed to ze_adaptor. Both
# adaptors read one connection string: the ODBC driver "SQLite3" and the
# file. Exit 77 (a skip) when sqlite3 or the driver is missing.
set -uo pipefail

runner=$1 module=$2 sqlite3=$3 schema=$4 case_file=$5 expected=$6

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

options=()
: >"$work/steps"
checks=()
while IFS= read -r line || [[ -n $line ]]; do
  case $line in
    "option "*) read -r -a words <<<"${line#option }"; options+=("${words[@]}") ;;
    "check "*) checks+=("${line#check }") ;;
    *) printf '%s\n' "$line" >>"$work/steps" ;;
  esac
done <"$case_file"

# Device paths of the data layer resolve below the host root.
export ZE_DEVICE_ROOT=/ ZE_ACP=1252
{
  "$runner" "${options[@]}" "$module" "DRIVER=SQLite3;Database=$database" --steps "$work/steps"
  echo "exit $?"
  for sql in "${checks[@]}"; do
    echo "> check $sql"
    "$sqlite3" "$database" "$sql" 2>&1
  done
} >"$work/actual"

if ! diff -u "$expected" "$work/actual"; then
  echo "the output of $case_file through $module differs from $expected"
  exit 1
fi
