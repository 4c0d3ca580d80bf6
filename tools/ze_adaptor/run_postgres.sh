#!/usr/bin/env bash
# Runs the end-to-end cases of the database adaptors against PostgreSQL
# through the ODBC adaptor:
#   run_postgres.sh ZE_ADAPTOR CASE_DIR...
# starts one server in a temporary folder, reachable only on a Unix socket
# there, runs every CASE_DIR/*.case in a fresh database made from
# CASE_DIR/schema.sql (where there is one), compares each output with the
# case's NAME.Postgres.expected or NAME.expected, and stops the server
# however the run ends. As root the server runs as the user nobody, since
# PostgreSQL refuses to run as root. Exit 77 (a skip) when the server
# programs or the PostgreSQL ODBC driver are missing.
set -uo pipefail
source "$(dirname "$0")/case_steps.sh"

runner=$1
shift

server_bin=
for dir in "$(dirname "$(command -v pg_ctl 2>/dev/null || echo /nonexistent/x)")" /usr/lib/postgresql/*/bin; do
  if [[ -x $dir/initdb && -x $dir/pg_ctl && -x $dir/psql ]]; then
    server_bin=$dir
  fi
done
if [[ -z $server_bin ]]; then
  echo "skipped: initdb, pg_ctl or psql is missing"
  exit 77
fi
driver="PostgreSQL Unicode"
if ! odbcinst -q -d -n "$driver" >/dev/null 2>&1; then
  echo "skipped: the ODBC driver $driver is not registered (scripts/setup installs odbc-postgresql)"
  exit 77
fi

work=$(mktemp -d)
as_server=()
if [[ $(id -u) -eq 0 ]]; then
  chown nobody "$work"
  chmod 755 "$work"
  as_server=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi
data=$work/data
# The driver takes its own settings (whether it logs, and where) from
# odbcinst.ini: the run gives it one of its own, with the logs off and any
# that are written kept in the run's folder, whatever the machine's asks.
driver_library=$(odbcinst -q -d -n "$driver" | sed -n 's/^Driver=//p')
printf '[%s]\nDriver=%s\nCommLog=0\nDebug=0\nLogdir=%s\n' "$driver" "$driver_library" "$work" >"$work/odbcinst.ini"
export ODBCSYSINI=$work
stop_server() {
  if [[ -f $data/postmaster.pid ]]; then
    (cd "$work" && "${as_server[@]}" "$server_bin/pg_ctl" -D "$data" -m immediate -w stop >/dev/null 2>&1)
  fi
  rm -rf "$work"
}
trap stop_server EXIT
# A run stopped from outside (a time limit, Ctrl-C) still stops the server.
trap 'exit 1' INT TERM HUP

user=ze
(cd "$work" && "${as_server[@]}" "$server_bin/initdb" -D "$data" -U "$user" -A trust -E UTF8 --locale=C >"$work/initdb.log" 2>&1) ||
  { cat "$work/initdb.log"; exit 1; }
(cd "$work" && "${as_server[@]}" "$server_bin/pg_ctl" -D "$data" -l "$work/server.log" -w -t 60 \
  -o "-k $work -c listen_addresses= -c fsync=off" start >/dev/null) || { cat "$work/server.log"; exit 1; }

export ZE_ACP=1252
psql_in() {
  local database=$1
  shift
  "$server_bin/psql" -h "$work" -U "$user" -d "$database" -X -q -At -v ON_ERROR_STOP=1 "$@"
}

failed=0
number=0
for case_dir in "$@"; do
  for case_file in "$case_dir"/*.case; do
    number=$((number + 1))
    database=case_$number
    psql_in postgres -c "create database $database" || exit 1
    if [[ -f $case_dir/schema.sql ]]; then
      psql_in "$database" -f "$case_dir/schema.sql" || exit 1
    fi
    expected=$(expected_output "$case_file" Postgres)
    # The connection keeps the driver's logs off too.
    connection="DRIVER={$driver};Servername=$work;Port=5432;Database=$database;UID=$user;CommLog=0;Debug=0"
    run_case "$runner" ZeOdbcAdapt400 "$connection" "$case_file" psql_in "$database" -c >"$work/actual"
    if ! diff -u "$expected" "$work/actual"; then
      echo "the output of $case_file through PostgreSQL differs from $expected"
      failed=1
    fi
  done
done
exit $failed
