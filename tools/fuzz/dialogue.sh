#!/usr/bin/env bash
# The dialogue tag parser's fuzzer for the given number of seconds (default 60); see run.sh.
#   tools/fuzz/dialogue.sh [seconds]
exec "$(dirname "${BASH_SOURCE[0]}")/run.sh" dialogue "${1:-60}"
