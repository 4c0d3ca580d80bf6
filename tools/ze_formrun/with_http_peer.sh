#!/usr/bin/env bash
# Runs a form with the HTTP test peer serving the files of a folder:
#   with_http_peer.sh PYTHON PEER ROOT FORM COPY COMMAND...
# The interpreter PYTHON runs the peer PEER.
# The peer's port replaces @PORT@ in FORM (and its .components beside it),
# written to COPY, which COMMAND is to run; in what COMMAND prints the port
# reads @PORT@ again, so that expected output does not depend on it. The
# peer stops when this script ends (its standard input closes). With
# ZE_HTTP_PATH_LOG set, the peer writes the path of each request it
# answers to that file, one a line; with ZE_HTTP_REQUEST_LOG set, it writes
# each raw request it receives to that file; with ZE_HTTP_SENT_COUNT set,
# it writes there the bytes its replies put on the wire, once it stops
# (this script waits for it). With ZE_HTTP_GATEWAY=1 the peer is a relay
# gateway. With ZE_HTTP_APP and ZE_HTTP_APP_COPY set, the port replaces
# @PORT@ in that application definition too, written to the copy.
set -euo pipefail
python=$1 peer=$2 root=$3 form=$4 copy=$5
shift 5
port_file=$(mktemp -u "${TMPDIR:-/tmp}/ze_http_peer_port_XXXXXX")
peer_options=()
[ -n "${ZE_HTTP_PATH_LOG:-}" ] && peer_options=(--path-log "$ZE_HTTP_PATH_LOG")
[ -n "${ZE_HTTP_REQUEST_LOG:-}" ] && peer_options+=(--log "$ZE_HTTP_REQUEST_LOG")
[ -n "${ZE_HTTP_SENT_COUNT:-}" ] && peer_options+=(--sent-count "$ZE_HTTP_SENT_COUNT")
[ "${ZE_HTTP_GATEWAY:-}" = 1 ] && peer_options+=(--gateway)
exec 3> >(exec "$python" "$peer" --root "$root" --port-file "$port_file" "${peer_options[@]}" >/dev/null)
peer_pid=$!
for _ in $(seq 200); do
  [ -s "$port_file" ] && break
  sleep 0.05
done
port=$(cat "$port_file")
rm -f "$port_file"
sed "s/@PORT@/$port/g" "$form" >"$copy"
[ -f "$form.components" ] && cp "$form.components" "$copy.components"
[ -n "${ZE_HTTP_APP:-}" ] && sed "s/@PORT@/$port/g" "$ZE_HTTP_APP" >"$ZE_HTTP_APP_COPY"
set +e
# The command does not hold the peer's input open: the peer stops when
# this script lets it go, whatever the command left running.
"$@" 3>&- | sed "s/127\.0\.0\.1:$port/127.0.0.1:@PORT@/g"
status=${PIPESTATUS[0]}
rm -f "$copy" "$copy.components" "${ZE_HTTP_APP_COPY:-}"
exec 3>&-
wait "$peer_pid" || true
exit "$status"
