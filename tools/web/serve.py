#!/usr/bin/env python3
"""Serves the web build with the headers its threads need (cross-origin isolation)."""
import argparse
import functools
import http.server
import os
import socket
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"}

    def end_headers(self):
        # SharedArrayBuffer, and so the game's threads, exist only on an isolated page.
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        if os.environ.get("GLOW_SERVE_QUIET") != "1":
            super().log_message(fmt, *args)


def lan_address():
    # The address a phone on the same network would use, from this machine's own name.
    try:
        for info in socket.getaddrinfo(socket.gethostname(), None, socket.AF_INET):
            addr = info[4][0]
            if not addr.startswith("127."):
                return addr
    except OSError:
        pass
    return None


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--dir", required=True, help="the folder holding index.html and glowrun.*")
    ap.add_argument("--port", type=int, default=8080)
    ap.add_argument("--bind", default="0.0.0.0", help="127.0.0.1 keeps it on this machine")
    a = ap.parse_args()
    if not os.path.isfile(os.path.join(a.dir, "glowrun.wasm")):
        sys.exit(f"serve: no web build in {a.dir}: run ./glow web first")
    server = http.server.ThreadingHTTPServer((a.bind, a.port), functools.partial(Handler, directory=a.dir))
    port = server.server_address[1]
    print(f"Glow Run is served at http://127.0.0.1:{port}/", flush=True)
    if a.bind == "0.0.0.0" and (lan := lan_address()):
        print(f"On a phone on the same network: http://{lan}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
