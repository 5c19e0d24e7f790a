#!/usr/bin/env python3
"""A stand-in image service for the tests, over HTTPS on 127.0.0.1 only, with a storage host of its own beside it.

The service, on one port:
POST <any>/v1/images/generations: appends {"path", "headers", "body"} as one JSON line to DIR/requests.jsonl and
answers with DIR/status (default 200) and DIR/reply.json, in which "{origin}" becomes the service's https origin and
"{storage}" the storage host's.
GET /files/NAME: answers DIR/files/NAME (404 when it is missing) and appends the path to DIR/gets.log.
The storage host, on another port: GET /files/NAME answers the same files and appends {"path", "headers"} as one
JSON line to DIR/storage.jsonl; it takes no POST.
Prints "PORT <service port> <storage port>" once both listen; runs until it is killed.
"""
import http.server
import json
import os
import ssl
import sys
import threading


def main():
    cert, key, folder = sys.argv[1], sys.argv[2], sys.argv[3]

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def origin(self):
            return "https://127.0.0.1:%d" % service.server_address[1]

        def storage_origin(self):
            return "https://127.0.0.1:%d" % storage.server_address[1]

        def answer(self, status, body, kind="application/json"):
            self.send_response(status)
            self.send_header("Content-Type", kind)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def do_POST(self):
            length = int(self.headers.get("Content-Length", "0"))
            body = self.rfile.read(length).decode("utf-8")
            if self.server is storage:
                self.answer(405, b"")
                return
            with open(os.path.join(folder, "requests.jsonl"), "a", encoding="utf-8") as log:
                log.write(json.dumps({"path": self.path, "headers": dict(self.headers), "body": body}) + "\n")
            status = 200
            status_file = os.path.join(folder, "status")
            if os.path.exists(status_file):
                status = int(open(status_file).read().strip())
            reply = b"{}"
            reply_file = os.path.join(folder, "reply.json")
            if os.path.exists(reply_file):
                reply = open(reply_file, encoding="utf-8").read()
                reply = reply.replace("{origin}", self.origin()).replace("{storage}", self.storage_origin()).encode()
            self.answer(status, reply)

        def do_GET(self):
            if self.server is storage:
                with open(os.path.join(folder, "storage.jsonl"), "a", encoding="utf-8") as log:
                    log.write(json.dumps({"path": self.path, "headers": dict(self.headers)}) + "\n")
            else:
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

    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    service = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    service.socket = context.wrap_socket(service.socket, server_side=True)
    storage = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    storage.socket = context.wrap_socket(storage.socket, server_side=True)
    threading.Thread(target=storage.serve_forever, daemon=True).start()
    print("PORT %d %d" % (service.server_address[1], storage.server_address[1]), flush=True)
    service.serve_forever()


if __name__ == "__main__":
    main()
