#!/usr/bin/env python3
"""A throw-away SMTP server on 127.0.0.1 for the report mail's tests.

    loopback_smtp.py MODE FOLDER USER PASSWORD

MODE: "starttls" (STARTTLS offered and required, certificate for 127.0.0.1),
"wronghost" (the same with a certificate for another host name), "plain" (no STARTTLS).
The certificate is self-signed and made with openssl in FOLDER as cert.pem.
The server listens on a free port and prints "READY <port>" once it accepts
connections. Each accepted message is written to FOLDER/message-N.eml; each login
attempt appends "ok" or "refused" to FOLDER/auth.log. It stops when its stdin closes.
"""
import asyncio
import os
import ssl
import subprocess
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def make_certificate(folder, name):
    cert = os.path.join(folder, "cert.pem")
    key = os.path.join(folder, "key.pem")
    san = "IP:127.0.0.1" if name == "127.0.0.1" else "DNS:" + name
    subprocess.run(
        ["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
         "-nodes", "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=" + name,
         "-addext", "subjectAltName=" + san, "-addext", "basicConstraints=critical,CA:TRUE"],
        check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return cert, key


class Store:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        path = os.path.join(self.folder, "message-%d.eml" % self.count)
        with open(path + ".part", "wb") as f:
            f.write(envelope.original_content or envelope.content)
        os.replace(path + ".part", path)
        return "250 Message accepted"


def main():
    mode, folder, user, password = sys.argv[1:5]
    tls = None
    if mode in ("starttls", "wronghost"):
        cert, key = make_certificate(folder, "127.0.0.1" if mode == "starttls" else "wrong.example")
        tls = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        tls.load_cert_chain(cert, key)

    def authenticate(server, session, envelope, mechanism, auth_data):
        ok = isinstance(auth_data, LoginPassword) and \
            auth_data.login == user.encode() and auth_data.password == password.encode()
        with open(os.path.join(folder, "auth.log"), "a") as f:
            f.write("ok\n" if ok else "refused\n")
        return AuthResult(success=ok)

    store = Store(folder)

    def factory():
        return SMTP(store, hostname="loopback.test", tls_context=tls, require_starttls=tls is not None,
                    authenticator=authenticate, auth_require_tls=tls is not None, auth_required=True)

    loop = asyncio.new_event_loop()
    server = loop.run_until_complete(loop.create_server(factory, "127.0.0.1", 0))
    port = server.sockets[0].getsockname()[1]

    def on_stdin():
        if not os.read(sys.stdin.fileno(), 4096):
            loop.stop()

    loop.add_reader(sys.stdin.fileno(), on_stdin)
    print("READY %d" % port, flush=True)
    loop.run_forever()
    server.close()


if __name__ == "__main__":
    main()
