#!/usr/bin/env bash
# Usage: round_trip_test.sh PAK_PROGRAM
set -uo pipefail
pak=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
status=0
fail() { echo "FAIL: $*"; status=1; }

mkdir -p data/images/Sub data/properties
printf 'line one\r\nline two\r\n' > data/properties/Default.xml
head -c 3000 /dev/urandom > data/images/Sub/Logo.png
: > data/images/empty.txt

"$pak" pack main.pak ./data/ || fail "pack"
"$pak" list main.pak > listing.txt || fail "list"
printf 'data\\images\\Sub\\Logo.png\t3000\ndata\\images\\empty.txt\t0\ndata\\properties\\Default.xml\t20\n' > expected.txt
sort listing.txt | diff - <(sort expected.txt) || fail "listing differs"

"$pak" cat main.pak 'DATA/IMAGES/sub/logo.PNG' > out.png || fail "cat logo"
cmp out.png data/images/Sub/Logo.png || fail "logo bytes differ"
"$pak" cat main.pak 'data\properties\default.xml' > out.xml || fail "cat xml"
cmp out.xml data/properties/Default.xml || fail "xml bytes differ (carriage returns must stay)"
"$pak" cat main.pak "$work/data/images/empty.txt" > out.txt || fail "cat by absolute name"
[[ ! -s out.txt ]] || fail "empty file not empty"

# Errors: message on stderr, exit 1, nothing on stdout.
expect_error() {
  local out err
  out=$("$pak" "$@" 2>err.txt); local code=$?
  [[ $code -eq 1 ]] || fail "exit $code for: $*"
  [[ -s err.txt && -z "$out" ]] || fail "no message for: $*"
}
expect_error cat main.pak data/missing.txt
expect_error cat main.pak main.pak
expect_error list data/properties/Default.xml
expect_error list nothing.pak
expect_error pack bad.pak /etc/hostname
expect_error pack bad.pak ../x
expect_error pack bad.pak missing
expect_error frobnicate
long=$(printf 'n%.0s' $(seq 1 251))
mkdir -p deep && : > "deep/$long"
expect_error pack bad.pak deep
mkdir -p twins && : > twins/a.txt && : > twins/A.TXT
expect_error pack bad.pak twins
mkdir -p slash && : > 'slash/a\b'
expect_error pack bad.pak slash
[[ ! -e bad.pak && ! -e bad.pak.tmp ]] || fail "a failed pack left a file"

# Packing a folder that holds the archive leaves the archive out.
"$pak" pack data/self.pak data || fail "pack into its own folder"
"$pak" list data/self.pak | grep -q self.pak && fail "archive packed into itself"
exit $status
