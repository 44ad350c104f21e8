"""The account endpoints, called the way the client calls them."""

import json
import os
import shutil
import tempfile
import threading
import time
import unittest

from devservice_process import DevServiceProcess
from korvane_dev import account_api, accounts, records

LIMIT = account_api.MAX_FAILURES


def setUpModule():
    global service
    service = DevServiceProcess("--notice", "公告：今日维护").__enter__()


def tearDownModule():
    service.close()


def register(username, password="pw", super_password="123456", comment="Normal User",
             user_data=""):
    return service.call("User/register", {"username": username, "password": password,
                                          "super_password": super_password,
                                          "comment": comment, "user_data": user_data})


class Notice(unittest.TestCase):
    def test_get_info_answers_the_notice_to_the_bare_one(self):
        self.assertEqual(service.call("Software/getInfo", "1"),
                         {"code": 200, "data": {"notice": "公告：今日维护"}})

    def test_notice_and_raw_utf8_can_be_changed_at_run_time(self):
        try:
            service.admin("config", {"notice": "新公告", "raw_utf8": True})
            self.assertEqual(service.call_bytes("Software/getInfo", "1"),
                             '{"code":200,"data":{"notice":"新公告"}}'.encode("utf-8"))
            service.admin("config", {"raw_utf8": False})
            self.assertEqual(service.call_bytes("Software/getInfo", "1"),
                             b'{"code":200,"data":{"notice":"\\u65b0\\u516c\\u544a"}}')
        finally:
            service.admin("config", {"notice": "公告：今日维护", "raw_utf8": False})


class Accounts(unittest.TestCase):
    def test_register_codes(self):
        self.assertEqual(register("13800000001")["code"], 203)
        self.assertEqual(register("13800000001", password="other")["code"], 201)
        for missing in ("username", "password", "super_password"):
            with self.subTest(missing=missing):
                fields = {"username": "new-" + missing, "password": "p", "super_password": "s"}
                fields[missing] = ""
                self.assertEqual(register(**fields)["code"], 202)
        # Omitted members read as empty texts.
        self.assertEqual(service.call("User/register", {"username": "x", "password": "p"})["code"],
                         202)

    def test_register_keeps_comment_and_user_data(self):
        register("keeper@example.com", comment="Normal User", user_data="数据")
        _, listing = service.admin("accounts")
        account = next(a for a in listing["accounts"] if a["username"] == "keeper@example.com")
        self.assertEqual((account["comment"], account["user_data"]), ("Normal User", "数据"))

    def test_login_codes_and_a_fresh_token_per_sign_in(self):
        register("用户乙", password="密码")
        first = service.call("User/login", {"username": "用户乙", "password": "密码"})
        second = service.call("User/login", {"username": "用户乙", "password": "密码"})
        self.assertEqual((first["code"], second["code"]), (608, 608))
        self.assertRegex(first["data"]["token"], "^[0-9a-f]{32}$")
        self.assertNotEqual(first["data"]["token"], second["data"]["token"])
        self.assertEqual(service.call("User/login", {"username": "用户乙", "password": "x"})["code"],
                         603)
        self.assertEqual(service.call("User/login", {"username": "nobody", "password": "x"})["code"],
                         601)
        self.assertEqual(service.call("User/login", {"username": "用户乙", "password": ""})["code"],
                         603)

    def test_frozen_account(self):
        register("frozen", password="pw")
        self.assertEqual(service.admin("freeze", {"username": "frozen"}), (200, {"ok": True}))
        self.assertEqual(service.call("User/login", {"username": "frozen", "password": "pw"})["code"],
                         604)
        # The password is checked first: a wrong one does not tell that the account is frozen.
        self.assertEqual(service.call("User/login", {"username": "frozen", "password": "x"})["code"],
                         603)
        service.admin("freeze", {"username": "frozen", "frozen": False})
        self.assertEqual(service.call("User/login", {"username": "frozen", "password": "pw"})["code"],
                         608)

    def test_logout_ends_exactly_that_session(self):
        register("leaver", password="pw")
        token = service.call("User/login", {"username": "leaver", "password": "pw"})["data"]["token"]
        logout = {"username": "leaver", "password": "pw", "token": token}
        self.assertEqual(service.call("User/logout", logout)["code"], 610)
        self.assertEqual(service.call("User/logout", logout)["code"], 612)
        self.assertEqual(service.call("User/logout", dict(logout, password="x"))["code"], 603)
        self.assertEqual(service.call("User/logout", dict(logout, username="nobody"))["code"], 601)

    def test_password_change_with_the_super_password(self):
        register("forgetful", password="old", super_password="654321")
        change = {"username": "forgetful", "password": "new", "super_password": "000000"}
        self.assertEqual(service.call("User/passwordChange", change)["code"], 622)
        change["super_password"] = "654321"
        self.assertEqual(service.call("User/passwordChange", change)["code"], 620)
        self.assertEqual(service.call("User/login", {"username": "forgetful", "password": "old"})
                         ["code"], 603)
        self.assertEqual(service.call("User/login", {"username": "forgetful", "password": "new"})
                         ["code"], 608)
        self.assertEqual(service.call("User/passwordChange", dict(change, password=""))["code"], 202)
        self.assertEqual(service.call("User/passwordChange", dict(change, username="nobody"))
                         ["code"], 601)

    def test_user_data(self):
        register("storer", password="pw", user_data="old")
        credentials = {"username": "storer", "password": "pw"}
        self.assertEqual(service.call("User/getUserData", credentials),
                         {"code": 630, "data": {"user_data": "old"}})
        self.assertEqual(service.call("User/setUserData", dict(credentials, user_data="新的"))
                         ["code"], 640)
        self.assertEqual(service.call("User/getUserData", credentials)["data"]["user_data"], "新的")
        self.assertEqual(service.call("User/setUserData", dict(credentials, password="x"))["code"],
                         603)


class Guessing(unittest.TestCase):
    def test_a_run_of_wrong_guesses_locks_the_account(self):
        # (guess call, its fields, its code, then: calls with the right secrets and their codes)
        cases = [
            ("User/login", {"password": "guess"}, 603,
             [("User/login", {"password": "pw"}, 604),
              ("User/getUserData", {"password": "pw"}, 604),
              ("User/logout", {"password": "pw", "token": "t"}, 604),
              # The super password still changes the password, and that ends the lock.
              ("User/passwordChange", {"password": "new", "super_password": "123456"}, 620),
              ("User/login", {"password": "new"}, 608)]),
            ("User/setUserData", {"password": "guess"}, 603,
             [("User/login", {"password": "pw"}, 604)]),
            ("User/passwordChange", {"password": "new", "super_password": "000000"}, 622,
             [("User/passwordChange", {"password": "new", "super_password": "123456"}, 604),
              ("User/login", {"password": "pw"}, 608)]),
        ]
        for n, (endpoint, guess, wrong, then) in enumerate(cases):
            with self.subTest(endpoint=endpoint):
                user = f"guessed-{n}"
                register(user, password="pw", super_password="123456")
                codes = [service.call(endpoint, dict(guess, username=user))["code"]
                         for _ in range(LIMIT)]
                self.assertEqual(codes, [wrong] * LIMIT)
                for call, fields, code in then:
                    self.assertEqual(service.call(call, dict(fields, username=user))["code"], code,
                                     call)
        # Another account is not touched by the locks.
        register("bystander", password="pw")
        self.assertEqual(service.call("User/login", {"username": "bystander", "password": "pw"})
                         ["code"], 608)

    def test_signing_in_starts_the_count_again(self):
        register("demo-like", password="pw")
        wrong = {"username": "demo-like", "password": "x"}
        right = {"username": "demo-like", "password": "pw"}
        steps = ([wrong] * (LIMIT - 1) + [right]) * 2 + [wrong] * LIMIT + [right]
        self.assertEqual([service.call("User/login", fields)["code"] for fields in steps],
                         ([603] * (LIMIT - 1) + [608]) * 2 + [603] * LIMIT + [604])


class LockTiming(unittest.TestCase):
    """The lock on its own, with a clock the test moves instead of sleeping."""

    def test_lock_length_and_failure_window(self):
        folder = tempfile.mkdtemp(prefix="korvane-test-lock-")
        self.addCleanup(shutil.rmtree, folder, True)
        store = accounts.AccountStore(os.path.join(folder, "accounts.sqlite3"))
        self.addCleanup(store.close)
        now = [1000.0]
        api = account_api.AccountApi(store, records.Settings("n", False), failure_window=60,
                                     lock_seconds=100, clock=lambda: now[0])
        # Steps: (password, code) or a number of seconds to let pass.
        cases = {
            "the lock ends": [("x", 603)] * LIMIT + [("pw", 604), 99, ("pw", 604), 1,
                                                     ("pw", 608)],
            "a locked account gets no more guesses": [("x", 603)] * LIMIT + [("x", 604), 100,
                                                                            ("pw", 608)],
            "failures a window apart do not add up": [("x", 603)] * (LIMIT - 1) + [
                61, ("x", 603), ("pw", 608)] + [("x", 603)] * LIMIT + [("pw", 604)],
        }
        for name, steps in cases.items():
            with self.subTest(name):
                store.create(name, "pw", "123456")
                for step in steps:
                    if isinstance(step, int):
                        now[0] += step
                        continue
                    payload = json.dumps({"username": name, "password": step[0]}).encode()
                    self.assertEqual(api.call("User/login", payload)["code"], step[1], step)

    def test_guesses_sent_at_once_get_no_more_tries(self):
        entered, release = threading.Semaphore(0), threading.Event()

        class SlowStore:
            def check(self, _username, _password):
                entered.release()
                release.wait(30)
                return "wrong"

        api = account_api.AccountApi(SlowStore(), None)
        codes = []
        threads = [threading.Thread(target=lambda: codes.append(api.call(
            "User/login", b'{"username":"u","password":"x"}')["code"])) for _ in range(LIMIT + 3)]
        for thread in threads:
            thread.start()
        # The guesses beyond the limit are refused while the first ones are still checked.
        deadline = time.monotonic() + 10
        while sorted(codes) != [604] * 3 and time.monotonic() < deadline:
            time.sleep(0.01)
        release.set()
        for thread in threads:
            thread.join(30)
        self.assertEqual(sorted(codes), [603] * LIMIT + [604] * 3)


class Recording(unittest.TestCase):
    def test_requests_are_recorded_as_received(self):
        service.admin("reset", {})
        service.call("User/login", {"username": "甲", "password": "p"})
        service.call("Software/getInfo", "1")
        _, listing = service.admin("requests")
        login, info = listing["requests"]
        self.assertEqual(login["endpoint"], "User/login")
        self.assertEqual(login["id"], "1")
        self.assertEqual(list(login["payload"].items()), [("username", "甲"), ("password", "***")])
        self.assertEqual(login["payload_text"], '{"username":"甲","password":"***"}')
        self.assertEqual(login["code"], 601)
        self.assertEqual(login["body"], "id=1&data=***")
        self.assertRegex(info["body"], r"^id=1&data=[0-9a-f]{4}[A-Za-z0-9%]+$")
        self.assertNotRegex(info["body"][len("id=1&data="):], "[+/=]")
        self.assertEqual((info["payload"], info["payload_text"], info["code"]), ("1", "1", 200))

    def test_no_record_keeps_a_password_or_super_password(self):
        # The body's cipher text would give them away too: the application key is public.
        cases = [
            ("User/register", '{"username":"藏","password":"pw-秘密1","super_password":"su-秘密2",'
                              '"comment":"c","user_data":"d"}',
             '{"username":"藏","password":"***","super_password":"***","comment":"c",'
             '"user_data":"d"}'),
            ("User/login", '{"username":"藏","password":"pw-秘密1"}',
             '{"username":"藏","password":"***"}'),
            ("User/logout", '{"username":"藏", "password" : "pw-秘密1","token":"t"}',
             '{"username":"藏", "password" : "***","token":"t"}'),
            ("User/passwordChange",
             '{"username":"藏","password":"pw-秘密3","super_password":"su-秘密2"}',
             '{"username":"藏","password":"***","super_password":"***"}'),
            ("User/setUserData", '{"username":"藏","pass\\u0077ord":"pw-秘密3","user_data":"x"}',
             '{"username":"藏","pass\\u0077ord":"***","user_data":"x"}'),
            ("User/getUserData", '{"username":"藏","password":"pw-秘密\\"3"}',
             '{"username":"藏","password":"***"}'),
            # An empty one hides nothing and tells why the call was refused.
            ("User/register", '{"username":"空","password":"pw-秘密4","super_password":""}',
             '{"username":"空","password":"***","super_password":""}'),
        ]
        for endpoint, sent, shown in cases:
            with self.subTest(sent=sent):
                service.admin("reset", {})
                self.assertIsNotNone(service.call(endpoint, sent))
                _, listing = service.admin("requests")
                (entry,) = listing["requests"]
                self.assertEqual(entry["payload_text"], shown)
                self.assertEqual(entry["payload"], json.loads(shown))
                self.assertEqual(entry["body"], "id=1&data=***")
                self.assertNotIn("秘密", json.dumps(entry, ensure_ascii=False))

    def test_reset_forgets_requests(self):
        service.call("Software/getInfo", "1")
        self.assertEqual(service.admin("reset", {}), (200, {"ok": True}))
        self.assertEqual(service.admin("requests"), (200, {"requests": []}))


if __name__ == "__main__":
    unittest.main()
