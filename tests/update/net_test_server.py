#!/usr/bin/env python3
"""A scripted HTTP(S) server on 127.0.0.1 for the update tests.

Prints "PORT <n>" once it listens. Every request is appended to the log
file as one JSON line (method, target, headers, body) before it is
answered. Answers come from the routes file, read afresh for every request:
{"/path": {"status": 200, "headers": {...}, "body": "text" | "body_hex": "..",
           "ranges": true, "cut_after": n, "hang": true}}
"ranges" serves "Range: bytes=N-" requests with 206 or 416; "cut_after"
sends the full Content-Length but closes after n bytes; "hang" never
answers. Unknown paths answer 404.
"""
import argparse
import json
import re
import ssl
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

args = None
log_lock = threading.Lock()


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *unused):
        pass

    def handle_any(self):
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        entry = {"method": self.command, "target": self.path,
                 "headers": {k.lower(): v for k, v in self.headers.items()},
                 "body": body.decode("latin-1")}
        with log_lock, open(args.log, "a", encoding="utf-8") as log:
            log.write(json.dumps(entry) + "\n")
        with open(args.routes, encoding="utf-8") as f:
            routes = json.load(f)
        route = routes.get(self.path.split("?")[0])
        if route is None:
            self.send_error(404)
            return
        if route.get("hang"):
            time.sleep(3600)
            return
        data = route_data(route)
        status = route.get("status", 200)
        headers = dict(route.get("headers", {}))
        wanted = re.fullmatch(r"\s*bytes=(\d+)-\s*", self.headers.get("Range") or "")
        if route.get("ranges") and wanted:
            start = int(wanted.group(1))
            if start >= len(data):
                headers["Content-Range"] = "bytes */%d" % len(data)
                status, data = 416, b""
            else:
                status = 206
                headers["Content-Range"] = "bytes %d-%d/%d" % (start, len(data) - 1, len(data))
                data = data[start:]
        self.send_response(status)
        for name, value in headers.items():
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if self.command == "HEAD":
            return
        cut = route.get("cut_after")
        self.wfile.write(data if cut is None else data[:cut])
        self.wfile.flush()

    do_GET = do_POST = do_HEAD = handle_any


def route_data(route):
    return bytes.fromhex(route["body_hex"]) if "body_hex" in route else route.get("body", "").encode()


def main():
    global args
    parser = argparse.ArgumentParser()
    parser.add_argument("--routes", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    args = parser.parse_args()
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
