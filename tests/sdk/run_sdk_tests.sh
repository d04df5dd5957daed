#!/usr/bin/env bash
# Runs the official PlayFab Node.js SDK against a fresh torchward-server over TLS: makes a
# throwaway CA and a certificate for 127.0.0.1/localhost, starts the server on a free port with
# a new database, runs the Node tests trusting only that CA, then stops the server.
# Usage: run_sdk_tests.sh SERVER_BINARY WORK_DIR. Exit 0 on success, 77 when node or the
# installed SDK is missing, anything else on a failure.
set -euo pipefail

if [[ $# -ne 2 ]]; then
  echo "usage: $0 SERVER_BINARY WORK_DIR" >&2
  exit 2
fi
server=$1
work=$2
here=$(cd "$(dirname "$0")" && pwd)
title_id=TWSDK

if ! command -v node >/dev/null 2>&1; then
  echo "sdk-tests: skipped: node is not installed (scripts/install-deps.sh installs it)"
  exit 77
fi
if [[ ! -f "$here/node_modules/playfab-sdk/package.json" ]]; then
  echo "sdk-tests: skipped: playfab-sdk is not installed (npm ci --prefix tests/sdk)"
  exit 77
fi
if ! command -v openssl >/dev/null 2>&1; then
  echo "sdk-tests: openssl is needed to make the test certificates" >&2
  exit 1
fi
if [[ ! -x "$server" ]]; then
  echo "sdk-tests: no server executable at $server" >&2
  exit 1
fi

rm -rf "$work"
mkdir -p "$work"
tls="$work/tls"
mkdir -p "$tls"

make_certificates() {
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -sha256 \
    -subj "/CN=Torchward SDK test CA" -keyout "$tls/ca.key" -out "$tls/ca.pem" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign"
  openssl req -newkey rsa:2048 -nodes -sha256 -subj "/CN=localhost" \
    -keyout "$tls/server.key" -out "$tls/server.csr"
  printf '%s\n' "basicConstraints=CA:FALSE" "keyUsage=critical,digitalSignature,keyEncipherment" \
    "extendedKeyUsage=serverAuth" "subjectAltName=IP:127.0.0.1,DNS:localhost" >"$tls/server.ext"
  openssl x509 -req -in "$tls/server.csr" -CA "$tls/ca.pem" -CAkey "$tls/ca.key" \
    -CAcreateserial -days 2 -sha256 -extfile "$tls/server.ext" -out "$tls/server.pem"
}
if ! make_certificates >"$tls/openssl.log" 2>&1; then
  cat "$tls/openssl.log" >&2
  echo "sdk-tests: openssl could not make the certificates" >&2
  exit 1
fi

server_pid=""
stop_server() {
  if [[ -n "$server_pid" ]] && kill -0 "$server_pid" 2>/dev/null; then
    kill -TERM "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  server_pid=""
}
trap stop_server EXIT

# The title's data and the outbox come from a config file, as a deployment's would.
title_data='{"VersionAnd":"1.0","Problem":"Please update the game."}'
printf '{"TitleData":%s,"Outbox":"outbox"}\n' "$title_data" >"$work/server-config.json"

"$server" --listen 127.0.0.1:0 --title-id "$title_id" --db "$work/sdk.sqlite" \
  --tls-cert "$tls/server.pem" --tls-key "$tls/server.key" --config "$work/server-config.json" \
  >"$work/server.out" 2>"$work/server.err" &
server_pid=$!

# The server names its port on one line once it listens.
url=""
for _ in $(seq 1 300); do
  line=$(grep -m1 '^torchward-server: listening on ' "$work/server.out" 2>/dev/null || true)
  if [[ -n "$line" ]]; then
    url=${line#torchward-server: listening on }
    break
  fi
  if ! kill -0 "$server_pid" 2>/dev/null; then
    break
  fi
  sleep 0.1
done
if [[ ! "$url" =~ ^https://[^/:]+:[0-9]+$ ]]; then
  echo "sdk-tests: the server did not report an https address; its output:" >&2
  cat "$work/server.out" "$work/server.err" >&2
  exit 1
fi
echo "sdk-tests: server at $url"

status=0
(
  cd "$here"
  unset NODE_TLS_REJECT_UNAUTHORIZED
  NODE_EXTRA_CA_CERTS="$tls/ca.pem" TORCHWARD_SERVER_URL="$url" TORCHWARD_TITLE_ID="$title_id" \
    TORCHWARD_TITLE_DATA="$title_data" TORCHWARD_OUTBOX="$work/outbox" \
    node --test --test-reporter=spec sdk_against_server.test.js
) || status=$?

stop_server
if [[ $status -ne 0 ]]; then
  echo "sdk-tests: failed; the server's log is in $work/server.err" >&2
  exit 1
fi
echo "sdk-tests: the official SDK works against torchward-server"
