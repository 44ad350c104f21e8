"""The client as a screen reader reads it over AT-SPI: the real binary on a virtual display
under openbox, with Qt's accessibility on, against devservice on the compiled-in ports.

Run under its own session bus (dbus-run-session), which starts the accessibility bus on demand.
KORVANE_CLIENT_BINARY names the client; KORVANE_SERVICE_URL, KORVANE_SMS_GATEWAY_URL and
KORVANE_SMTP_PORT the ports it was built for.
"""

import os
import shutil
import subprocess
import tempfile
import time
import unittest
import urllib.parse

import pyatspi

from devservice_process import DevServiceProcess

ACCOUNT, PASSWORD = "demo", "Korvane-2026"
HIDDEN_UNDER_THE_COVER = ["请再次输入密码", "验证码", "获取验证码", "立即登录"]
SIGN_IN = ["请输入账号", "登录"]
BOXES = sorted(["请输入账号", "请输入密码", "请输入手机号/邮箱", "请输入密码", "请再次输入密码", "验证码"])


def port_of(url, default):
    return str(urllib.parse.urlsplit(url).port or default)


def wait_for(check, seconds=20.0):
    """The first true result of check(), polled; None when time runs out."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            found = check()
        except Exception:  # an object that went away while it was read
            found = None
        if found:
            return found
        time.sleep(0.1)
    return None


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield child
            yield from descendants(child)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def focusable(node):
    return node.getState().contains(pyatspi.STATE_FOCUSABLE)


class ScreenReaderView(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="korvane-atspi-")
        os.chmod(cls.folder, 0o700)
        read, write = os.pipe()
        cls.xvfb = subprocess.Popen(
            ["/usr/bin/Xvfb", "-displayfd", str(write), "-screen", "0", "1400x1000x24",
             "-nolisten", "tcp", "-noreset"], pass_fds=[write])
        os.close(write)
        with os.fdopen(read) as numbers:
            cls.display = ":" + numbers.readline().strip()
        cls.x_environment = dict(os.environ, DISPLAY=cls.display)
        cls.window_manager = subprocess.Popen(["/usr/bin/openbox", "--sm-disable"],
                                              env=dict(cls.x_environment, NO_AT_BRIDGE="1"))
        cls.service = DevServiceProcess(
            "--http-port", port_of(os.environ["KORVANE_SERVICE_URL"], 80),
            "--sms-port", port_of(os.environ["KORVANE_SMS_GATEWAY_URL"], 443),
            "--smtp-port", os.environ["KORVANE_SMTP_PORT"])
        assert cls.service.wait_ready(), cls.service.output()
        cls.service.admin("accounts", {"username": ACCOUNT, "password": PASSWORD,
                                       "super_password": "000000"})
        cls.client = subprocess.Popen(
            [os.environ["KORVANE_CLIENT_BINARY"]],
            env=dict(cls.x_environment, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=cls.folder,
                     QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1"))

    @classmethod
    def tearDownClass(cls):
        for process in (cls.client, cls.window_manager, cls.xvfb):
            process.terminate()
            process.wait(10)
        cls.service.close()
        shutil.rmtree(cls.folder, ignore_errors=True)

    def application(self):
        def find():
            for app in pyatspi.Registry.getDesktop(0):
                if app is not None and app.get_process_id() == self.client.pid:
                    return app
            return None
        app = wait_for(find)
        self.assertIsNotNone(app, "the client never showed up on the accessibility bus")
        return app

    def window(self, name, roles):
        return wait_for(lambda: next((w for w in self.application()
                                      if w.name == name and w.getRoleName() in roles
                                      and showing(w)), None))

    def named(self, window, name):
        return [node for node in descendants(window) if node.name == name]

    def xdotool(self, *args):
        subprocess.run(["/usr/bin/xdotool", *args], env=self.x_environment, check=True)

    def click(self, node):
        x, y, width, height = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        self.xdotool("mousemove", str(x + width // 2), str(y + height // 2), "click", "1")

    def test_what_a_screen_reader_finds(self):
        box = self.window("信息：", ("dialog", "alert"))
        self.assertIsNotNone(box, "no notice box")
        self.xdotool("search", "--name", "^信息：$", "windowfocus", "--sync")
        self.xdotool("key", "Return")
        login = self.window("Korvane", ("frame",))
        self.assertIsNotNone(login, "the login window is no frame")

        # One object per box, each with its role; what the cover hides is neither showing
        # nor focusable.
        boxes = [node for node in descendants(login)
                 if node.getRoleName() in ("text", "password text")]
        self.assertEqual(sorted(node.name for node in boxes), BOXES)
        for name in HIDDEN_UNDER_THE_COVER:
            found = self.named(login, name)
            self.assertTrue(found, name)
            for node in found:
                self.assertFalse(showing(node), name)
                self.assertFalse(focusable(node), name)
        for name in SIGN_IN:
            self.assertTrue(all(showing(node) for node in self.named(login, name)), name)

        # The cover slides away from the registration panel: what it showed comes back.
        self.click(self.named(login, "注册账号")[0])
        self.assertTrue(wait_for(lambda: not any(
            showing(node) for name in SIGN_IN for node in self.named(login, name))))
        for name in HIDDEN_UNDER_THE_COVER:
            self.assertTrue(all(showing(node) for node in self.named(login, name)), name)

        # A typed password is read as its stars.
        password = [node for node in self.named(login, "请输入密码") if showing(node)]
        self.assertEqual(len(password), 1)
        self.click(password[0])
        self.xdotool("type", "--delay", "40", "Secret-7")
        self.assertEqual(wait_for(lambda: password[0].getRoleName() == "password text"), True)
        text = password[0].queryText()
        self.assertEqual(text.getText(0, -1), "********")

        # Back to signing in; the main window is a frame too.
        # The slide is over once the cover hides the whole registration panel again.
        self.click(self.named(login, "立即登录")[0])
        self.assertTrue(wait_for(lambda: not any(
            showing(node) for name in HIDDEN_UNDER_THE_COVER for node in self.named(login, name))))
        account = next(node for node in self.named(login, "请输入账号") if showing(node))
        self.click(account)
        self.xdotool("type", "--delay", "40", ACCOUNT)
        self.xdotool("key", "Tab")
        self.xdotool("type", "--delay", "40", PASSWORD)
        self.xdotool("key", "Return")
        main = wait_for(lambda: next((w for w in self.application() if w.name == "Korvane"
                                      and showing(w) and self.named(w, ACCOUNT)), None))
        self.assertIsNotNone(main, "no main window with the account's name among " + repr(
            [(w.name, w.getRoleName(), showing(w), [n.name for n in descendants(w)][:40])
             for w in self.application()]))
        self.assertEqual(main.getRoleName(), "frame")


if __name__ == "__main__":
    unittest.main()
