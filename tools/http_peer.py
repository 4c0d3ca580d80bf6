#!/usr/bin/env python3
"""A small HTTP/1.1 peer for the tests of the HTTP client library.

Binds 127.0.0.1 on port 0 and prints the port on its first line (and into
--port-file when given). Python standard library only. The path of each
request picks a reply:

  /echo                 the raw request (head and body) as a counted body
  /length/N             N bytes of a repeating pattern with Content-Length
  /chunked/A,B,...      chunks of those sizes, then the last chunk
  /close/N              N bytes, then the connection closes (no length);
                        the bytes are made as they go out, never held
  /status/N             status N with an empty counted body (304: no body)
  /continue             a 100 status, then 200 with a small body
  /cookies              two Set-Cookie headers with attributes
  /set-cookie/NAME=V    a Set-Cookie header for NAME=V
  /lengths/A,B          Content-Length lines A and B, then A pattern bytes
  /forge/N              a reply announcing 10*N bytes that sends N, pauses,
                        then sends a whole reply of its own (FORGED...)
  /forge-burst/N        a reply of N bytes plus 2 MiB, sent at once
  /trailing             a whole reply, a pause, then another one (FORGED...)
  /forge-page/N         an HTML page of N bytes (padded by a comment) that
                        announces 2*N, a pause, then a whole reply (FORGED...)
  /burst-page/N         such a page of N bytes followed by 2 MiB more of
                        its comment, announced and sent at once
  /dribble/N            a reply announcing 100000 bytes sent 5 bytes every
                        100 ms (for 600 s)
  /frames               three transaction frames (kinds A0, A1, A2)
  /short-frame          a frame announcing more bytes than the body holds
  /gzip/N, /deflate/N   N pattern bytes compressed with that coding
  /bad-coding           Content-Encoding br
  /damaged-gzip         a gzip body whose stream is broken
  /file/NAME            a file below --root, 404 when absent
  /hostile/MODE         stall, close-in-body, short-length, long-line,
                        no-end, chunk17, chunk-ext, huge-chunk,
                        oversized-frame, not-http, endless, stall-head,
                        close-in-chunk, bad-length, cr-line, dribble
                        (5 bytes every 100 ms)

Every raw request is appended to --log when given, and its path (one line
a request, as it was asked for) to --path-log. With --sent-count the peer
counts the bytes of every reply it put on the wire (a reply the other end
stopped reading counts up to where sending failed) and writes the total
into that file when it stops. With --tls KIND the peer
speaks TLS with certificates that --make-certs DIR made (KIND is good,
wrongname, expired or unknown); --make-certs runs the openssl command and
exits. With --gateway the peer is a relay gateway: each message on a
connection is a 20-digit prefix (host length, request length in bytes,
port), the host and the request; it is logged whole (its path too) and
answered on the same connection, which stays open for the next one. The peer stops when its standard input closes, so a test that holds
the other end of a pipe never leaves it behind.
"""

import argparse
import gzip
import os
import socket
import ssl
import struct
import subprocess
import sys
import threading
import time
import zlib

PATTERN = bytes(range(256))


def pattern(n):
    return (PATTERN * (n // 256 + 1))[:n]


# What a hostile page server sends after its reply, hoping that the next
# request on the connection takes it for its own reply.
FORGED = b"HTTP/1.1 200 OK\r\nContent-Length: 21\r\n\r\nFORGED_BY_PAGE_SERVER"


def padded_page(n):
    """A small HTML page padded by a comment to n bytes."""
    page = b"<html><body>padded page</body></html><!--"
    return page + b"-" * (n - len(page))


def pattern_pieces(n, piece=1 << 16):
    """n pattern bytes in pieces, made as they are asked for."""
    block = pattern(piece)
    while n > 0:
        yield block[:n] if n < piece else block
        n -= piece


def head(status, headers, reason="OK"):
    lines = ["HTTP/1.1 %d %s" % (status, reason)] + ["%s: %s" % h for h in headers]
    return ("\r\n".join(lines) + "\r\n\r\n").encode("latin-1")


def counted(status, body, extra=()):
    return head(status, [("Content-Length", str(len(body)))] + list(extra)) + body


def frame(kind, payload):
    return struct.pack(">HI", kind, len(payload)) + payload


class Request:
    def __init__(self, raw, path):
        self.raw = raw
        self.path = path


def read_request(conn):
    data = b""
    while b"\r\n\r\n" not in data:
        piece = conn.recv(65536)
        if not piece:
            return None
        data += piece
    head_end = data.index(b"\r\n\r\n") + 4
    head_text = data[:head_end].decode("latin-1")
    length = 0
    for line in head_text.split("\r\n")[1:]:
        name, _, value = line.partition(":")
        if name.strip().lower() == "content-length":
            length = int(value.strip())
    while len(data) < head_end + length:
        piece = conn.recv(65536)
        if not piece:
            break
        data += piece
    parts = head_text.split(" ")
    return Request(data, parts[1] if len(parts) > 1 else "/")


def hostile(mode, conn):
    """Replies that break the protocol; each ends the connection itself."""
    if mode == "stall":
        conn.sendall(head(200, [("Content-Length", "100")]) + b"x" * 10)
        time.sleep(30)
    elif mode == "cr-line":
        conn.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\rjunk\nhello")
        return
    elif mode == "dribble":
        conn.sendall(head(200, [("Content-Length", "30")]))
        for _ in range(6):
            time.sleep(0.1)
            conn.sendall(b"x" * 5)
        return
    elif mode == "stall-head":
        conn.sendall(b"HTTP/1.1 200 OK\r\nContent-")
        time.sleep(30)
    elif mode == "close-in-body":
        conn.sendall(head(200, [("Content-Length", "1000")]) + b"x" * 10)
    elif mode == "short-length":
        conn.sendall(head(200, [("Content-Length", "5")]) + b"0123456789")
    elif mode == "bad-length":
        conn.sendall(head(200, [("Content-Length", "-5")]) + b"x")
    elif mode == "long-line":
        conn.sendall(b"HTTP/1.1 200 OK\r\nX-Long: " + b"a" * 200000 + b"\r\n\r\n")
    elif mode == "no-end":
        conn.sendall(b"HTTP/1.1 200 OK\r\nA: 1\r\n")
    elif mode == "chunk17":
        conn.sendall(head(200, [("Transfer-Encoding", "chunked")]) + b"10000000000000001\r\nx\r\n0\r\n\r\n")
    elif mode == "chunk-ext":
        conn.sendall(head(200, [("Transfer-Encoding", "chunked")]) + b"5;name=abcdef\r\nhello\r\n0\r\n\r\n")
        return
    elif mode == "huge-chunk":
        conn.sendall(head(200, [("Transfer-Encoding", "chunked")]) + b"7fffffff\r\nxxxx")
    elif mode == "close-in-chunk":
        conn.sendall(head(200, [("Transfer-Encoding", "chunked")]) + b"10\r\nabc")
    elif mode == "oversized-frame":
        body = frame(0xFFA0, b"x" * 16) + struct.pack(">HI", 0xFFA0, 0x7FFFFFFF) + b"xx"
        conn.sendall(counted(200, body))
        return
    elif mode == "not-http":
        conn.sendall(b"SSH-2.0-OpenSSH_9.0\r\n\r\n")
    elif mode == "endless":
        conn.sendall(head(200, []))
        try:
            while True:
                conn.sendall(b"z" * 65536)
        except OSError:
            pass
    elif mode == "endless-head":
        conn.sendall(b"HTTP/1.1 200 OK\r\n")
        try:
            while True:
                conn.sendall(b"X-A: 1\r\n" * 1000)
        except OSError:
            pass


def reply_for(request, root):
    parts = request.path.split("?")[0].strip("/").split("/")
    kind, arg = parts[0], "/".join(parts[1:])
    if kind == "echo":
        return counted(200, request.raw, [("Content-Type", "application/octet-stream")])
    if kind == "length":
        return counted(200, pattern(int(arg)))
    if kind == "chunked":
        body = b""
        for size in (int(s) for s in arg.split(",") if s):
            body += b"%x\r\n" % size + pattern(size) + b"\r\n"
        return head(200, [("Transfer-Encoding", "chunked")]) + body + b"0\r\nTrailer: x\r\n\r\n"
    if kind == "close":
        return [head(200, [("Connection", "close")]), pattern_pieces(int(arg))]
    if kind == "status":
        code = int(arg)
        if code == 304:
            return head(304, [("ETag", '"v1"')], "Not Modified")
        return counted(code, b"", [("X-Status", arg)])
    if kind == "continue":
        return b"HTTP/1.1 100 Continue\r\nX-Interim: 1\r\n\r\n" + counted(200, b"done", [("X-Final", "1")])
    if kind == "cookies":
        return counted(200, b"ok", [("Set-Cookie", "SID=1; path=/; HttpOnly"), ("Set-Cookie", "B=2; expires=x")])
    if kind == "set-cookie":
        return counted(200, b"set", [("Set-Cookie", arg + "; path=/")])
    if kind == "lengths":
        first, second = arg.split(",")
        return head(200, [("Content-Length", first), ("Content-Length", second)]) + pattern(int(first))
    if kind == "forge":
        n = int(arg)
        return [head(200, [("Content-Length", str(10 * n))]) + pattern(n), 0.3, FORGED]
    if kind == "forge-burst":
        n = int(arg) + 2 * 1024 * 1024
        return counted(200, pattern(n))
    if kind == "dribble":
        return [head(200, [("Content-Length", "100000")])] + [0.1, b"x" * 5] * 6000
    if kind == "trailing":
        return [counted(200, b"page"), 0.3, FORGED]
    if kind == "forge-page":
        n = int(arg)
        return [head(200, [("Content-Length", str(2 * n))]) + padded_page(n), 0.3, FORGED]
    if kind == "burst-page":
        return counted(200, padded_page(int(arg) + 2 * 1024 * 1024))
    if kind == "frames":
        body = frame(0xFFA0, b"<?xml a?>") + frame(0xFFA1, b"more") + frame(0xFFA2, b"end")
        return counted(200, body)
    if kind == "short-frame":
        return counted(200, struct.pack(">HI", 0xFFA0, 100) + b"x" * 10)
    if kind == "gzip":
        return counted(200, gzip.compress(pattern(int(arg))), [("Content-Encoding", "gzip")])
    if kind == "deflate":
        return counted(200, zlib.compress(pattern(int(arg))), [("Content-Encoding", "deflate")])
    if kind == "bad-coding":
        return counted(200, b"xyz", [("Content-Encoding", "br")])
    if kind == "damaged-gzip":
        data = bytearray(gzip.compress(pattern(5000)))
        data[20:30] = b"\xff" * 10
        return counted(200, bytes(data), [("Content-Encoding", "gzip")])
    if kind == "slow" and root:
        # /slow/<milliseconds>/<file>: the file of the root, after a pause.
        pause, _, name = arg.partition("/")
        time.sleep(int(pause) / 1000.0)
        return reply_for(Request(request.raw, "/file/" + name), root)
    if kind == "file" and root:
        path = os.path.join(root, os.path.basename(arg))
        if os.path.isfile(path):
            with open(path, "rb") as f:
                return counted(200, f.read())
    return counted(404, b"not found")


def send_reply(conn, reply):
    """Sends a reply's bytes; a reply given as a list may hold pauses
    (seconds) and iterables of pieces."""
    for piece in reply if isinstance(reply, list) else [reply]:
        if isinstance(piece, float):
            time.sleep(piece)
        elif isinstance(piece, bytes):
            conn.sendall(piece)
        else:
            for part in piece:
                conn.sendall(part)


class SentCount:
    """The bytes the peer's replies put on the wire, over all connections."""

    def __init__(self):
        self.total = 0
        self.lock = threading.Lock()

    def add(self, n):
        with self.lock:
            self.total += n


class CountingConnection:
    """A connection whose sendall counts what the kernel took, also when
    the other end goes away in the middle of it."""

    def __init__(self, conn, count):
        self.conn = conn
        self.count = count
        # A small send buffer keeps what the kernel took and never
        # delivered, when the other end stops reading, from swelling the
        # count.
        conn.setsockopt(socket.SOL_SOCKET, socket.SO_SNDBUF, 1 << 16)

    def sendall(self, data):
        view = memoryview(data)
        while view:
            sent = self.conn.send(view)
            self.count.add(sent)
            view = view[sent:]

    def __getattr__(self, name):
        return getattr(self.conn, name)


def receive_exactly(conn, data, size):
    while len(data) < size:
        piece = conn.recv(65536)
        if not piece:
            return None
        data += piece
    return data


def log_path(request, args, log_lock):
    if args.path_log:
        with log_lock, open(args.path_log, "a", encoding="latin-1") as f:
            f.write(request.path + "\n")


def serve_gateway(conn, args, log_lock):
    """Relay messages, one after the other, on one connection."""
    while True:
        data = receive_exactly(conn, b"", 20)
        if data is None:
            return
        host_length, request_length = int(data[0:5]), int(data[5:15])
        data = receive_exactly(conn, data, 20 + host_length + request_length)
        if data is None:
            return
        if args.log:
            with log_lock, open(args.log, "ab") as f:
                f.write(data)
        raw = data[20 + host_length:]
        parts = raw.split(b"\r\n", 1)[0].decode("latin-1").split(" ")
        request = Request(raw, parts[1] if len(parts) > 1 else "/")
        log_path(request, args, log_lock)
        send_reply(conn, reply_for(request, args.root))


def serve(conn, args, log_lock):
    try:
        if args.tls_context is not None and not args.gateway:
            conn = args.tls_context.wrap_socket(conn, server_side=True)
        if args.sent_count:
            conn = CountingConnection(conn, args.sent)
        if args.gateway:
            serve_gateway(conn, args, log_lock)
            return
        request = read_request(conn)
        if request is None:
            return
        if args.log:
            with log_lock, open(args.log, "ab") as f:
                f.write(request.raw)
        log_path(request, args, log_lock)
        if request.path.startswith("/hostile/"):
            hostile(request.path[len("/hostile/"):], conn)
        else:
            send_reply(conn, reply_for(request, args.root))
    except (OSError, ssl.SSLError, ValueError):
        pass
    finally:
        try:
            conn.close()
        except OSError:
            pass


def make_certs(directory):
    """CA, a good certificate for 127.0.0.1 and localhost, one for another
    name, an expired one, and one from a CA nobody trusts."""
    os.makedirs(directory, exist_ok=True)

    def run(*cmd):
        subprocess.run(["openssl"] + list(cmd), cwd=directory, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def ca(name):
        run("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", name + ".key", "-out", name + ".pem",
            "-days", "2", "-subj", "/CN=" + name)

    def leaf(name, cn, san, signer, dates=None):
        run("req", "-newkey", "rsa:2048", "-nodes", "-keyout", name + ".key", "-out", name + ".csr",
            "-subj", "/CN=" + cn)
        with open(os.path.join(directory, name + ".ext"), "w") as f:
            f.write("subjectAltName=" + san + "\n")
        if dates is None:
            run("x509", "-req", "-in", name + ".csr", "-CA", signer + ".pem", "-CAkey", signer + ".key",
                "-CAcreateserial", "-days", "2", "-out", name + ".pem", "-extfile", name + ".ext")
            return
        # openssl ca takes explicit dates, which an expired certificate needs.
        for sub in ("db",):
            os.makedirs(os.path.join(directory, sub), exist_ok=True)
        open(os.path.join(directory, "db", "index.txt"), "w").close()
        with open(os.path.join(directory, "ca.cnf"), "w") as f:
            f.write("[ca]\ndefault_ca=d\n[d]\ndatabase=db/index.txt\nnew_certs_dir=db\nserial=db/serial\n"
                    "default_md=sha256\npolicy=p\ncopy_extensions=copy\nunique_subject=no\n[p]\ncommonName=supplied\n")
        with open(os.path.join(directory, "db", "serial"), "w") as f:
            f.write("1000\n")
        run("ca", "-batch", "-config", "ca.cnf", "-cert", signer + ".pem", "-keyfile", signer + ".key",
            "-in", name + ".csr", "-out", name + ".pem", "-startdate", dates[0], "-enddate", dates[1],
            "-extfile", name + ".ext", "-notext")

    ca("ca")
    ca("otherca")
    leaf("good", "127.0.0.1", "IP:127.0.0.1,DNS:localhost", "ca")
    leaf("wrongname", "other.example", "DNS:other.example", "ca")
    leaf("expired", "127.0.0.1", "IP:127.0.0.1,DNS:localhost", "ca", ("20200101000000Z", "20200102000000Z"))
    leaf("unknown", "127.0.0.1", "IP:127.0.0.1,DNS:localhost", "otherca")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port-file")
    parser.add_argument("--log")
    parser.add_argument("--path-log")
    parser.add_argument("--root")
    parser.add_argument("--tls", choices=["good", "wrongname", "expired", "unknown"])
    parser.add_argument("--certs")
    parser.add_argument("--make-certs")
    parser.add_argument("--gateway", action="store_true")
    parser.add_argument("--sent-count")
    args = parser.parse_args()
    if args.make_certs:
        make_certs(args.make_certs)
        return
    args.tls_context = None
    if args.tls:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(os.path.join(args.certs, args.tls + ".pem"),
                                os.path.join(args.certs, args.tls + ".key"))
        args.tls_context = context

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(64)
    port = listener.getsockname()[1]
    if args.port_file:
        with open(args.port_file + ".tmp", "w") as f:
            f.write("%d\n" % port)
        os.replace(args.port_file + ".tmp", args.port_file)
    print(port, flush=True)

    args.sent = SentCount()

    def watch_stdin():
        try:
            while sys.stdin.buffer.read(1):
                pass
        except (OSError, ValueError):
            pass
        if args.sent_count:
            with args.sent.lock, open(args.sent_count + ".tmp", "w") as f:
                f.write("%d\n" % args.sent.total)
            os.replace(args.sent_count + ".tmp", args.sent_count)
        os._exit(0)

    threading.Thread(target=watch_stdin, daemon=True).start()
    log_lock = threading.Lock()
    while True:
        conn, _ = listener.accept()
        threading.Thread(target=serve, args=(conn, args, log_lock), daemon=True).start()


if __name__ == "__main__":
    main()
