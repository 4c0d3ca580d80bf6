#!/usr/bin/env python3
"""The secured-channel test gate, written from WIRE.md beside it (Python
standard library and the openssl command only; nothing shared with the
client).

Binds 127.0.0.1 on port 0 and prints the port on its first line. It makes
its certificates with the openssl command into --certs (ca.pem is the trust
anchor a client needs; user.p12 a signing key with the PIN "1234") unless
they are there. It serves:

  POST /xgate/handshake   the handshake (WIRE.md)
  POST /xgate/end         the end of a session
  .../servlets/NAME?q=..  a secured request: q (and the form field p of a
                          POST) are opened, and the reply goes back as a
                          page of script blocks. NAME "Echo" answers the
                          posted XmlData (or --reply for a GET), "Canned"
                          answers --reply, "Slow" waits 5 seconds first.
  GET anything else       the file below --root (forms), 404 when absent

--mode makes the gate hostile: wrongname, expired, unknown (the handshake
certificate), badsig (a broken handshake signature), replay, reorder,
alter, oversized (the reply's blocks). With --gateway the gate also takes
the relay messages of the HTTP test peer (a 20-digit prefix, the host, the
request) on a connection that stays open. Every secured
request is logged to --log as one line "METHOD NAME q=<plain> p=<plain>".
The gate stops when its standard input closes.
"""

import argparse
import base64
import os
import secrets
import socket
import subprocess
import sys
import threading
import time
import urllib.parse

import xgate_crypto as crypto

CHUNK = 1500
PIECE = 64


def b64u(data):
    return base64.urlsafe_b64encode(data).rstrip(b"=").decode("ascii")


def unb64u(text):
    if "=" in text:
        raise ValueError("padding")
    return base64.urlsafe_b64decode(text + "=" * (-len(text) % 4))


def form(text):
    return dict(urllib.parse.parse_qsl(text, keep_blank_values=True))


def nonce(direction, counter):
    return bytes([0, 0, 0, 1 if direction == "C" else 2]) + counter.to_bytes(8, "big")


def aad(sid, direction, method, path):
    return b"XGATE-BLOCK-1\n" + sid + direction.encode() + method.encode() + b"\n" + path.encode()


class Session:
    def __init__(self, sid, to_gate, to_client):
        self.sid = sid
        self.to_gate = to_gate
        self.to_client = to_client
        self.seen = 0
        self.sent = 0


class Gate:
    def __init__(self, args):
        self.args = args
        self.sessions = {}
        self.lock = threading.Lock()

    # ---- handshake

    def handshake(self, body, gate_address):
        fields = form(body.decode("ascii"))
        if fields.get("v") != "1":
            return 400, b"version"
        cpub, cnonce = unb64u(fields["cpub"]), unb64u(fields["cnonce"])
        secret = secrets.token_bytes(32)
        gpub = crypto.x25519_public(secret)
        gnonce, sid = secrets.token_bytes(32), secrets.token_bytes(16)
        shared = crypto.x25519(secret, cpub)
        keys = crypto.hkdf(cnonce + gnonce, shared, b"XGATE-KEYS-1\n" + sid, 64)
        leaf = {"wrongname": "wrongname", "expired": "expired", "unknown": "unknown"}.get(self.args.mode, "gate")
        transcript = b"XGATE-HANDSHAKE-1\n" + cpub + gpub + cnonce + gnonce + sid + gate_address.encode()
        signature = subprocess.run(["openssl", "dgst", "-sha256", "-sign", os.path.join(self.args.certs, leaf + ".key")],
                                   input=transcript, capture_output=True, check=True).stdout
        if self.args.mode == "badsig":
            signature = signature[:-1] + bytes([signature[-1] ^ 1])
        with open(os.path.join(self.args.certs, leaf + ".der"), "rb") as f:
            der = f.read()
        with self.lock:
            self.sessions[sid] = Session(sid, keys[:32], keys[32:])
        answer = "v=1&sid=%s&gpub=%s&gnonce=%s&certs=%s&sig=%s" % (b64u(sid), b64u(gpub), b64u(gnonce), b64u(der),
                                                                  b64u(signature))
        return 200, answer.encode("ascii")

    # ---- blocks

    def open_block(self, text, method, path):
        """(session, plain bytes), or raises ValueError."""
        data = unb64u(text)
        if len(data) < 16 + 8 + 16:
            raise ValueError("short block")
        with self.lock:
            session = self.sessions.get(data[:16])
        if session is None:
            raise ValueError("no session")
        counter = int.from_bytes(data[16:24], "big")
        if counter <= session.seen:
            raise ValueError("replayed")
        plain = crypto.gcm_open(session.to_gate, nonce("C", counter), aad(session.sid, "C", method, path), data[24:])
        if plain is None:
            raise ValueError("altered")
        session.seen = counter
        return session, plain

    def seal_reply(self, session, plain):
        session.sent += 1
        sealed = crypto.gcm_seal(session.to_client, nonce("G", session.sent), aad(session.sid, "G", "REPLY", ""), plain)
        return b64u(session.sid + session.sent.to_bytes(8, "big") + sealed)

    def page(self, session, reply):
        encoded = urllib.parse.quote_from_bytes(reply, safe="").encode("ascii")
        count = max(2 if self.args.mode in ("replay", "reorder", "alter") else 1, -(-len(encoded) // CHUNK))
        size = -(-len(encoded) // count) if encoded else 0
        blocks = [self.seal_reply(session, encoded[i * size:(i + 1) * size]) for i in range(count) if encoded]
        if self.args.mode == "replay" and len(blocks) > 1:
            blocks[1] = blocks[0]
        elif self.args.mode == "reorder" and len(blocks) > 1:
            blocks[0], blocks[1] = blocks[1], blocks[0]
        elif self.args.mode == "alter" and blocks:
            middle = len(blocks[0]) // 2
            blocks[0] = blocks[0][:middle] + ("A" if blocks[0][middle] != "A" else "B") + blocks[0][middle + 1:]
        elif self.args.mode == "oversized":
            blocks = ["A" * (12 << 20)]
        scripts = []
        for block in blocks:
            pieces = "".join("s += '%s';\n" % block[i:i + PIECE] for i in range(0, len(block), PIECE))
            scripts.append("<SCRIPT language='javascript'>\nvar s = '';\n" + pieces + "</SCRIPT>")
        return ("&nbsp;" + "&nbsp;\n".join(scripts) + "&nbsp;").encode("ascii")

    def servlet(self, method, target, body):
        path, _, query = target.partition("?")
        name = path[path.rfind("/") + 1:]
        bound = "/servlets/" + name
        fields = form(query)
        try:
            session, q_plain = self.open_block(fields.get("q", ""), "GET", bound)
            p_plain = b""
            # The relay carries every request as a POST; one without "p" is
            # a GET's.
            posted = form(body.decode("ascii"))
            if method == "POST" and "p" in posted:
                _, p_plain = self.open_block(posted["p"], "POST", bound)
            else:
                method = "GET"
        except (ValueError, KeyError) as error:
            return 403, str(error).encode()
        if self.args.log:
            with self.lock, open(self.args.log, "ab") as f:
                f.write(b"%s %s q=%s p=%s\n" % (method.encode(), name.encode(), q_plain, p_plain))
        if name == "Slow":
            time.sleep(5)
        reply = b""
        if name == "Echo" and method == "POST":
            posted = urllib.parse.parse_qs(p_plain.decode("latin-1"), keep_blank_values=True, encoding="latin-1")
            reply = posted.get("XmlData", [""])[0].encode("latin-1")
        elif self.args.reply:
            with open(self.args.reply, "rb") as f:
                reply = f.read()
        return 200, self.page(session, reply)

    def end(self, body):
        try:
            session, _ = self.open_block(form(body.decode("ascii")).get("blk", ""), "POST", "/xgate/end")
        except (ValueError, KeyError):
            return 403, b"refused"
        with self.lock:
            self.sessions.pop(session.sid, None)
        return 200, b"ended"

    def answer(self, method, target, host, body):
        if target == "/xgate/handshake" and method == "POST":
            return self.handshake(body, host)
        if target == "/xgate/end" and method == "POST":
            return self.end(body)
        if "/servlets/" in target.partition("?")[0]:
            return self.servlet(method, target, body)
        if self.args.root:
            local = os.path.normpath(os.path.join(self.args.root, target.partition("?")[0].lstrip("/")))
            if local.startswith(os.path.abspath(self.args.root)) and os.path.isfile(local):
                with open(local, "rb") as f:
                    return 200, f.read()
        return 404, b"not found"


def read_request(conn, data=b""):
    while b"\r\n\r\n" not in data:
        piece = conn.recv(65536)
        if not piece:
            return None
        data += piece
    end = data.index(b"\r\n\r\n") + 4
    lines = data[:end].decode("latin-1").split("\r\n")
    headers = {}
    for line in lines[1:]:
        name, _, value = line.partition(":")
        headers[name.strip().lower()] = value.strip()
    length = int(headers.get("content-length", "0"))
    while len(data) < end + length:
        piece = conn.recv(65536)
        if not piece:
            return None
        data += piece
    method, target = lines[0].split(" ")[:2]
    if target.startswith("http://"):
        target = "/" + target[7:].partition("/")[2]
    return method, target, headers.get("host", ""), data[end:end + length]


def respond(gate, request):
    status, body = gate.answer(*request)
    reason = {200: "OK", 400: "Bad Request", 403: "Forbidden", 404: "Not Found"}[status]
    return ("HTTP/1.1 %d %s\r\nContent-Length: %d\r\nContent-Type: text/html\r\n\r\n" % (status, reason, len(body))
            ).encode("ascii") + body


def serve(conn, gate):
    try:
        # A gate reached through the relay also answers plain requests (the
        # channel's handshake goes to it directly).
        if gate.args.gateway and conn.recv(1, socket.MSG_PEEK).isdigit():
            while True:
                head = conn.recv(20, socket.MSG_WAITALL)
                if len(head) < 20:
                    return
                host_length, request_length = int(head[0:5]), int(head[5:15])
                rest = conn.recv(host_length + request_length, socket.MSG_WAITALL)
                request = read_request(None, rest[host_length:]) if b"\r\n\r\n" in rest else None
                if request is None:
                    return
                conn.sendall(respond(gate, request))
        request = read_request(conn)
        if request is not None:
            conn.sendall(respond(gate, request))
    except (OSError, ValueError, subprocess.CalledProcessError):
        pass
    finally:
        conn.close()


def make_certs(directory):
    """An EC trust anchor, the gate's certificate for 127.0.0.1 and three
    wrong ones (another name, expired, from an unknown anchor), and the
    user's signing key as PKCS#12 with the PIN 1234."""
    os.makedirs(directory, exist_ok=True)
    if os.path.exists(os.path.join(directory, "user.p12")):
        return

    def run(*cmd):
        subprocess.run(["openssl"] + list(cmd), cwd=directory, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)

    def key(name):
        run("genpkey", "-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:P-256", "-out", name + ".key")

    def anchor(name):
        key(name)
        run("req", "-x509", "-key", name + ".key", "-out", name + ".pem", "-days", "2", "-subj", "/CN=" + name)

    def leaf(name, san, signer, dates=None):
        key(name)
        run("req", "-new", "-key", name + ".key", "-out", name + ".csr", "-subj", "/CN=" + name)
        with open(os.path.join(directory, name + ".ext"), "w") as f:
            f.write("subjectAltName=" + san + "\n")
        if dates is None:
            run("x509", "-req", "-in", name + ".csr", "-CA", signer + ".pem", "-CAkey", signer + ".key",
                "-CAcreateserial", "-days", "2", "-out", name + ".pem", "-extfile", name + ".ext")
        else:
            os.makedirs(os.path.join(directory, "db"), exist_ok=True)
            open(os.path.join(directory, "db", "index.txt"), "w").close()
            with open(os.path.join(directory, "db", "serial"), "w") as f:
                f.write("1000\n")
            with open(os.path.join(directory, "ca.cnf"), "w") as f:
                f.write("[ca]\ndefault_ca=d\n[d]\ndatabase=db/index.txt\nnew_certs_dir=db\nserial=db/serial\n"
                        "default_md=sha256\npolicy=p\ncopy_extensions=copy\nunique_subject=no\n"
                        "[p]\ncommonName=supplied\n")
            run("ca", "-batch", "-config", "ca.cnf", "-cert", signer + ".pem", "-keyfile", signer + ".key", "-in",
                name + ".csr", "-out", name + ".pem", "-startdate", dates[0], "-enddate", dates[1], "-extfile",
                name + ".ext", "-notext")
        run("x509", "-in", name + ".pem", "-outform", "DER", "-out", name + ".der")

    anchor("ca")
    anchor("otherca")
    leaf("gate", "IP:127.0.0.1,DNS:localhost", "ca")
    leaf("wrongname", "DNS:other.example", "ca")
    leaf("expired", "IP:127.0.0.1,DNS:localhost", "ca", ("20200101000000Z", "20200102000000Z"))
    leaf("unknown", "IP:127.0.0.1,DNS:localhost", "otherca")
    leaf("user", "email:user@example.com", "ca")
    run("pkcs12", "-export", "-inkey", "user.key", "-in", "user.pem", "-out", "user.p12.tmp", "-passout", "pass:1234")
    os.replace(os.path.join(directory, "user.p12.tmp"), os.path.join(directory, "user.p12"))


def check_vectors(path):
    """Checks the gate's cryptography against the shared fixed vectors."""
    failures = 0
    with open(path) as f:
        for line in f:
            if not line.strip() or line.startswith("#"):
                continue
            kind, *tokens = line.split()
            v = dict(token.split("=", 1) for token in tokens)
            h = {k: bytes.fromhex(x) for k, x in v.items() if kind != "block" or k in ("key", "sid")}
            if kind == "x25519":
                ok = crypto.x25519(h["scalar"], h["u"]) == h["out"]
            elif kind == "hkdf":
                ok = crypto.hkdf(h["salt"], h["ikm"], h["info"], len(h["out"])) == h["out"]
            elif kind == "aesgcm":
                ok = crypto.gcm_seal(h["key"], h["nonce"], h["aad"], h["plain"]) == h["sealed"]
            else:
                counter = int(v["counter"])
                sealed = crypto.gcm_seal(h["key"], nonce(v["dir"], counter), aad(h["sid"], v["dir"], v["method"],
                                                                                  v["path"]), v["plain"].encode())
                ok = b64u(h["sid"] + counter.to_bytes(8, "big") + sealed) == v["text"]
            if not ok:
                print("vector failed:", line.strip())
                failures += 1
    return failures


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--check-vectors":
        sys.exit(1 if check_vectors(sys.argv[2]) else 0)
    parser = argparse.ArgumentParser()
    parser.add_argument("--certs", required=True)
    parser.add_argument("--root")
    parser.add_argument("--reply")
    parser.add_argument("--log")
    parser.add_argument("--mode", default="good",
                        choices=["good", "wrongname", "expired", "unknown", "badsig", "replay", "reorder", "alter",
                                 "oversized"])
    parser.add_argument("--gateway", action="store_true")
    parser.add_argument("--make-certs", action="store_true", help="make the certificates and exit")
    args = parser.parse_args()
    make_certs(args.certs)
    if args.make_certs:
        return
    gate = Gate(args)
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(64)
    print(listener.getsockname()[1], flush=True)

    def watch_stdin():
        try:
            while sys.stdin.buffer.read(1):
                pass
        except (OSError, ValueError):
            pass
        os._exit(0)

    threading.Thread(target=watch_stdin, daemon=True).start()
    while True:
        conn, _ = listener.accept()
        threading.Thread(target=serve, args=(conn, gate), daemon=True).start()


if __name__ == "__main__":
    main()
