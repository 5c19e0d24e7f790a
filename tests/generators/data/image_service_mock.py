#!/usr/bin/env python3
"""A stand-in image service for the tests, over HTTPS on 127.0.0.1 only.

POST <any>/v1/images/generations: appends {"path", "headers", "body"} as one JSON line to DIR/requests.jsonl and
answers with DIR/status (default 200) and DIR/reply.json, in which "{origin}" becomes this server's https origin.
GET /files/NAME: answers DIR/files/NAME (404 when it is missing) and appends the path to DIR/gets.log.
Prints "PORT <n>" once listening; runs until it is killed.
"""
import http.server
import json
import os
import ssl
import sys


def main():
    cert, key, folder = sys.argv[1], sys.argv[2], sys.argv[3]

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def origin(self):
            return "https://127.0.0.1:%d" % self.server.server_address[1]

        def answer(self, status, body, kind="application/json"):
            self.send_response(status)
            self.send_header("Content-Type", kind)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def do_POST(self):
            length = int(self.headers.get("Content-Length", "0"))
            body = self.rfile.read(length).decode("utf-8")
            with open(os.path.join(folder, "requests.jsonl"), "a", encoding="utf-8") as log:
                log.write(json.dumps({"path": self.path, "headers": dict(self.headers), "body": body}) + "\n")
            status = 200
            status_file = os.path.join(folder, "status")
            if os.path.exists(status_file):
                status = int(open(status_file).read().strip())
            reply = b"{}"
            reply_file = os.path.join(folder, "reply.json")
            if os.path.exists(reply_file):
                reply = open(reply_file, encoding="utf-8").read().replace("{origin}", self.origin()).encode()
            self.answer(status, reply)

        def do_GET(self):
            with open(os.path.join(folder, "gets.log"), "a", encoding="utf-8") as log:
                log.write(self.path + "\n")
            name = self.path.split("?")[0]
            if not name.startswith("/files/"):
                self.answer(404, b"")
                return
            path = os.path.join(folder, "files", os.path.basename(name))
            if not os.path.exists(path):
                self.answer(404, b"")
                return
            self.answer(200, open(path, "rb").read(), "application/octet-stream")

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
