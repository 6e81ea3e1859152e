#!/usr/bin/env bash
# make test-web: plays the built page (build/web) in headless Chromium (tests/web/page_test.py).
# Its screenshots go into SHOTS (default docs/, beside the window's); CI sends them elsewhere.
set -euo pipefail
cd "$(dirname "$0")/.."
shots=${SHOTS:-docs}
mkdir -p "$shots"
# Debian's python, which has Debian's python3-websocket (the python on PATH may be another).
exec /usr/bin/python3 tests/web/page_test.py --page build/web --shots "$shots"
