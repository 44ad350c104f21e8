"""Keeping others out: host names, origins, admin content type, bounded records, safe output."""

import contextlib
import http.client
import io
import json
import logging
import os
import smtplib
import ssl
import unittest

from devservice_process import APP_KEY, JSON, DevServiceProcess, authcode, escape_form_value
from korvane_dev import console, records

DIGEST = "c4e1a97b03d8f25e6a0b14c9d7f38e52"
NOTICE = "本地公告"


def setUpModule():
    global service, trusting
    service = DevServiceProcess("--notice", NOTICE).__enter__()
    trusting = ssl.create_default_context(cafile=os.path.join(service.ca_dir, "ca.pem"))


def tearDownModule():
    service.close()


def send(server: str, method: str, path: str, hosts=None, headers=None, body=b""):
    """(status, body) of one request with exactly these Host headers (None: the usual one)."""
    port = service.ports[server]
    if server == "sms":
        conn = http.client.HTTPSConnection("127.0.0.1", port, timeout=30, context=trusting)
    else:
        conn = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
    with contextlib.closing(conn):
        conn.putrequest(method, path, skip_host=True, skip_accept_encoding=True)
        for host in [f"127.0.0.1:{port}"] if hosts is None else hosts:
            conn.putheader("Host", host)
        for name, value in (headers or {}).items():
            conn.putheader(name, value)
        conn.putheader("Content-Length", str(len(body)))
        conn.endheaders(body)
        reply = conn.getresponse()
        return reply.status, reply.read()


def form(payload: dict) -> bytes:
    text = json.dumps(payload).encode()
    return b"id=1&data=" + escape_form_value(authcode.encode(text, APP_KEY)).encode()


# Requests that change or read what the service holds, were they served.
CALLS = [
    ("http", "POST", "/index.php/api/User/register",
     {"Content-Type": "application/x-www-form-urlencoded"},
     form({"username": "intruder", "password": "p", "super_password": "s"})),
    ("http", "POST", "/admin/config", JSON, b'{"notice": "pwned"}'),
    ("http", "POST", "/admin/accounts", JSON, b'{"username": "intruder", "password": "p"}'),
    ("http", "GET", "/admin/requests", {}, b""),
    ("sms", "GET", f"/sms?u=Korvane&p={DIGEST}&m=13800000000&c=123456", {}, b""),
]


class ForeignRequests(unittest.TestCase):
    def setUp(self):
        service.admin("reset", {})

    def assert_nothing_changed(self):
        self.assertEqual(service.admin("config")[1]["notice"], NOTICE)
        self.assertNotIn("intruder", [a["username"] for a in service.admin("accounts")[1]
                                      ["accounts"]])
        self.assertEqual(service.admin("requests"), (200, {"requests": []}))
        self.assertEqual(service.admin("sms"), (200, {"sms": []}))

    def test_only_loopback_host_names_are_served(self):
        foreign = [["evil.example"], ["evil.example:{port}"], ["127.0.0.1.evil.example"],
                   ["localhost.evil.example:{port}"], ["127.0.0.2:{port}"], ["[::2]"],
                   ["127.0.0.1:x"], [""], [], ["127.0.0.1", "evil.example"]]
        for server, method, path, headers, body in CALLS:
            port = service.ports[server]
            for hosts in foreign:
                hosts = [h.format(port=port) for h in hosts]
                with self.subTest(server=server, path=path[:20], hosts=hosts):
                    status, reply = send(server, method, path, hosts, headers, body)
                    self.assertEqual((status, reply),
                                     (421, b"error: the Host must be 127.0.0.1, localhost or "
                                           b"[::1]\n"))
        self.assert_nothing_changed()
        for hosts in (["127.0.0.1"], ["localhost:{port}"], ["LocalHost"], ["[::1]:{port}"]):
            for server, path in (("http", "/admin/config"), ("sms", f"/sms?u=Korvane&p={DIGEST}"
                                                                     "&m=1&c=x")):
                with self.subTest(server=server, hosts=hosts):
                    hosts = [h.format(port=service.ports[server]) for h in hosts]
                    self.assertEqual(send(server, "GET", path, hosts)[0], 200)

    def test_requests_from_other_origins_are_refused(self):
        for origin in ("http://evil.example", "null", "http://127.0.0.1.evil.example:8080",
                       "file://", "http://[::1"):
            for server, method, path, headers, body in CALLS:
                with self.subTest(origin=origin, path=path[:20]):
                    status, _ = send(server, method, path, None, dict(headers, Origin=origin),
                                     body)
                    self.assertEqual(status, 403)
        self.assert_nothing_changed()
        for origin in ("http://127.0.0.1:8080", "https://localhost", "http://[::1]:3000"):
            with self.subTest(origin=origin):
                self.assertEqual(send("http", "GET", "/admin/config", None,
                                      {"Origin": origin})[0], 200)

    def test_admin_posts_take_json_alone(self):
        # What a page elsewhere may send without asking first, and other kinds.
        for content_type in (None, "text/plain", "text/plain; charset=utf-8",
                             "application/x-www-form-urlencoded", "multipart/form-data",
                             "application/jsonx"):
            headers = {} if content_type is None else {"Content-Type": content_type}
            with self.subTest(content_type=content_type):
                status, reply = send("http", "POST", "/admin/config", None, headers,
                                     b'{"notice": "pwned"}')
                self.assertEqual((status, json.loads(reply)),
                                 (415, {"ok": False,
                                        "error": "admin calls take application/json"}))
        self.assertEqual(service.admin("config")[1]["notice"], NOTICE)
        try:
            status, _ = send("http", "POST", "/admin/config", None,
                             {"Content-Type": "Application/JSON; charset=utf-8"},
                             b'{"notice": "changed"}')
            self.assertEqual((status, service.admin("config")[1]["notice"]), (200, "changed"))
        finally:
            service.admin("config", {"notice": NOTICE})


class RecordBudget(unittest.TestCase):
    def test_oldest_records_of_any_kind_go_first(self):
        def entry(n, size=40):
            return {"n": f"{n:02d}" + "x" * (size - 11)}  # JSON text of size characters

        kept = records.Records(max_bytes=100)
        steps = [("requests", entry(1)), ("sms", entry(2)), ("requests", entry(3)),
                 ("mail", entry(4)), ("mail", entry(5)), ("sms", entry(6, size=150))]
        expected = [
            ([1], [], []), ([1], [2], []), ([3], [2], []), ([3], [], [4]), ([], [], [4, 5]),
            ([], [6], []),
        ]
        for (kind, value), lists in zip(steps, expected):
            with self.subTest(kind=kind, n=value["n"][:2]):
                kept.add(kind, value)
                self.assertEqual(tuple([int(e["n"][:2]) for e in kept.list(k)]
                                       for k in ("requests", "sms", "mail")), lists)

    def test_a_flood_of_large_requests_keeps_the_newest_within_the_budget(self):
        service.admin("reset", {})
        body = b"id=1&data=" + b"a" * ((1 << 20) - 10)
        last = records.MAX_BYTES // len(body) + 2
        for n in range(last + 1):
            self.assertEqual(service.post_form(f"flood-{n}", body)[0], 404)
        _, listing = service.admin("requests")
        endpoints = [r["endpoint"] for r in listing["requests"]]
        self.assertNotIn("flood-0", endpoints)
        self.assertEqual(endpoints[-1], f"flood-{last}")
        self.assertLessEqual(sum(records.entry_size(r) for r in listing["requests"]),
                             records.MAX_BYTES)
        service.admin("reset", {})


class TerminalOutput(unittest.TestCase):
    def test_control_characters_are_escaped(self):
        # Line breaks are escaped too; they have a case of their own with the SMS.
        cases = {"plain 中文": "plain 中文", "\x1b]0;title\x07": "\\x1b]0;title\\x07",
                 "a\x0bb\r\tc\x00\x1c": "a\\x0bb\\x0d\\x09c\\x00\\x1c",
                 "\x7f\x80\x85\x9b\x9f\xa0": "\\x7f\\x80\\x85\\x9b\\x9f\xa0"}
        for text, shown in cases.items():
            with self.subTest(text=text):
                out, err = io.StringIO(), io.StringIO()
                handler = console.LogHandler()
                logger = logging.getLogger("korvane-test")
                logger.addHandler(handler)
                try:
                    with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
                        console.say(text)
                        console.warn(text, text)
                        logger.error("%s", text)
                finally:
                    logger.removeHandler(handler)
                self.assertEqual(out.getvalue(), shown + "\n")
                self.assertEqual(err.getvalue(), f"devservice: {shown}\n{shown}\n"
                                                 f"devservice: {shown}\n")

    def test_sms_and_mail_lines_are_escaped(self):
        query = (f"u=Korvane&p={DIGEST}&m=138%1B%5D0%3Bpwned%07&c=%E9%AA%8C%E8%AF%81%E7%A0%81"
                 "123456%C2%9B2J%0Anext%7F")
        with self.subTest("sms"):
            self.assertEqual(send("sms", "GET", "/sms?" + query)[0], 200)
            self.assertIn("SMS to 138\\x1b]0;pwned\\x07: code 123456  "
                          "[验证码123456\\x9b2J\\x0anext\\x7f]\n", service.output())
        with self.subTest("mail"), smtplib.SMTP("127.0.0.1", service.ports["smtp"],
                                                timeout=30) as smtp:
            smtp.login("korvane", "RHVWKOZPJDNCEQLU")
            smtp.sendmail("a@example.com", ['"x\x1b]2;pwned\x07"@example.com'],
                          b"Subject: x\r\n\r\ncode 654321\r\n")
            self.assertIn('Mail to "x\\x1b]2;pwned\\x07"@example.com: code 654321\n',
                          service.output())
        for control in "\x1b\x07\x9b\x7f":
            self.assertNotIn(control, service.output())


if __name__ == "__main__":
    unittest.main()
