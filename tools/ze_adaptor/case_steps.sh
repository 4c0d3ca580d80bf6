# Shared by the end-to-end runners of the database adaptors (sourced, not
# run): reading a case file and running it through ze_adaptor.
#
# A case file lists ze_adaptor steps one a line; "option ..." lines are
# handed to ze_adaptor before the module, and "check SQL" lines run after
# the steps through the database's own client, so that what was stored is
# read by another connection.

# read_case CASE STEPS_FILE: writes the steps to STEPS_FILE and fills the
# arrays case_options and case_checks.
read_case() {
  local case_file=$1 steps_file=$2 line words
  case_options=()
  case_checks=()
  : >"$steps_file"
  while IFS= read -r line || [[ -n $line ]]; do
    case $line in
      "option "*) read -r -a words <<<"${line#option }"; case_options+=("${words[@]}") ;;
      "check "*) case_checks+=("${line#check }") ;;
      *) printf '%s\n' "$line" >>"$steps_file" ;;
    esac
  done <"$case_file"
}

# run_case ZE_ADAPTOR MODULE CONNECTION_STRING CASE CHECK_COMMAND...: prints
# what the steps of CASE print, ze_adaptor's exit status, then every check
# with what CHECK_COMMAND SQL printed for it.
run_case() {
  local runner=$1 module=$2 connection=$3 case_file=$4
  shift 4
  local steps sql
  steps=$(mktemp)
  read_case "$case_file" "$steps"
  "$runner" "${case_options[@]}" "$module" "$connection" --steps "$steps"
  echo "exit $?"
  rm -f "$steps"
  for sql in "${case_checks[@]}"; do
    echo "> check $sql"
    "$@" "$sql" 2>&1
  done
}

# expected_output CASE ENGINE: CASE's NAME.ENGINE.expected when there is
# one (where engines rightly differ), else NAME.expected.
expected_output() {
  local stem=${1%.case}
  if [[ -f $stem.$2.expected ]]; then
    echo "$stem.$2.expected"
  else
    echo "$stem.expected"
  fi
}
