"""The account endpoints: a decrypted payload in, a reply object {"code", "data"} out."""

import dataclasses
import json
import threading
import time

# Reply codes. The login and register ones are what the client knows; the rest are ours.
NOTICE = 200
REGISTERED, NAME_TAKEN, MISSING_FIELD = 203, 201, 202
SIGNED_IN, UNKNOWN_USER, WRONG_PASSWORD, FROZEN = 608, 601, 603, 604
SIGNED_OUT, BAD_TOKEN = 610, 612
PASSWORD_CHANGED, WRONG_SUPER_PASSWORD = 620, 622
USER_DATA, USER_DATA_STORED = 630, 640
BAD_PAYLOAD = 400

# Guessing is refused: this many wrong passwords (or super passwords) for one account in a row,
# each within FAILURE_WINDOW seconds of the first, lock it for LOCK_SECONDS; the right one
# before that starts the count again.
MAX_FAILURES = 5
FAILURE_WINDOW = 15 * 60
LOCK_SECONDS = 5 * 60


class PayloadError(Exception):
    """The payload is not what the endpoint takes; the message says why."""


def parse_payload(payload: bytes):
    """The payload as a JSON object (dict), or raises PayloadError."""
    try:
        text = payload.decode("utf-8")
    except UnicodeDecodeError:
        raise PayloadError("payload is not UTF-8 text") from None
    try:
        value = json.loads(text)
    except (ValueError, RecursionError):
        raise PayloadError("payload is not JSON") from None
    if not isinstance(value, dict):
        raise PayloadError("payload is not a JSON object")
    return value


def _text(payload: dict, name: str) -> str:
    """A string member; a missing one reads as the empty text."""
    value = payload.get(name, "")
    if not isinstance(value, str):
        raise PayloadError(f"member {name} is not a string")
    try:
        value.encode("utf-8")
    except UnicodeEncodeError:
        raise PayloadError(f"member {name} is not valid Unicode text") from None
    return value


def _reply(code: int, **data) -> dict:
    return {"code": code, "data": data}


@dataclasses.dataclass
class _Tries:
    failures: int = 0  # wrong ones in a row
    first: float = 0.0  # when the first of them came
    locked_until: float = 0.0
    checking: int = 0  # checks under way


class Lockout:
    """Counts wrong secrets per (kind, username) and locks out after too many in a row."""

    def __init__(self, max_failures: int, failure_window: float, lock_seconds: float, clock):
        self._max_failures = max_failures
        self._failure_window = failure_window
        self._lock_seconds = lock_seconds
        self._clock = clock
        self._lock = threading.Lock()
        self._tries = {}

    def check(self, key, checker) -> str:
        """checker()'s answer ("unknown", "wrong", "frozen", "ok"), or "locked" without it."""
        with self._lock:
            tries = self._tries.setdefault(key, _Tries())
            now = self._clock()
            if now - tries.first > self._failure_window:
                tries.failures = 0
            # Checks under way count as failures until they end, so guesses sent all at
            # once get no more tries than guesses sent one by one.
            if tries.locked_until > now or tries.failures + tries.checking >= self._max_failures:
                self._forget_if_idle(key)
                return "locked"
            tries.checking += 1
        result = "unknown"
        try:
            result = checker()
        finally:
            with self._lock:
                tries.checking -= 1
                if result == "wrong":
                    now = self._clock()
                    if tries.failures == 0:
                        tries.first = now
                    tries.failures += 1
                    if tries.failures >= self._max_failures:
                        tries.failures, tries.locked_until = 0, now + self._lock_seconds
                elif result in ("ok", "frozen"):
                    tries.failures = 0
                self._forget_if_idle(key)
        return result

    def clear(self, key) -> None:
        with self._lock:
            if key in self._tries:
                self._tries[key].failures = 0
                self._tries[key].locked_until = 0.0
                self._forget_if_idle(key)

    def _forget_if_idle(self, key) -> None:
        # Only accounts with failures or a lock are kept, so unknown names cannot fill memory.
        tries = self._tries[key]
        if not tries.failures and not tries.checking and tries.locked_until <= self._clock():
            del self._tries[key]


class AccountApi:
    def __init__(self, accounts, settings, max_failures=MAX_FAILURES,
                 failure_window=FAILURE_WINDOW, lock_seconds=LOCK_SECONDS, clock=time.monotonic):
        self._accounts = accounts
        self._settings = settings
        self._lockout = Lockout(max_failures, failure_window, lock_seconds, clock)
        self._endpoints = {
            "Software/getInfo": self._get_info,
            "User/login": self._login,
            "User/register": self._register,
            "User/logout": self._logout,
            "User/passwordChange": self._password_change,
            "User/getUserData": self._get_user_data,
            "User/setUserData": self._set_user_data,
        }

    def knows(self, endpoint: str) -> bool:
        return endpoint in self._endpoints

    def call(self, endpoint: str, payload: bytes) -> dict:
        """The reply object; a payload the endpoint cannot take gets code 400 with data.error."""
        try:
            return self._endpoints[endpoint](payload)
        except PayloadError as error:
            return _reply(BAD_PAYLOAD, error=str(error))

    def _get_info(self, _payload: bytes) -> dict:
        # The client sends the bare text "1"; any payload gets the notice.
        return _reply(NOTICE, notice=self._settings.snapshot()["notice"])

    def _check_password(self, username: str, password: str) -> str:
        """As AccountStore.check, or "locked" after too many wrong passwords."""
        return self._lockout.check(("password", username),
                                   lambda: self._accounts.check(username, password))

    def _signed_in_check(self, payload: dict):
        """(username, None) when name and password check out, else (username, error reply)."""
        username = _text(payload, "username")
        result = self._check_password(username, _text(payload, "password"))
        # A locked account answers as a frozen one: the client knows that code.
        failures = {"unknown": UNKNOWN_USER, "wrong": WRONG_PASSWORD, "frozen": FROZEN,
                    "locked": FROZEN}
        return username, (_reply(failures[result]) if result in failures else None)

    def _login(self, payload: bytes) -> dict:
        username, failure = self._signed_in_check(parse_payload(payload))
        if failure:
            return failure
        return _reply(SIGNED_IN, token=self._accounts.new_token(username), username=username)

    def _register(self, payload: bytes) -> dict:
        fields = parse_payload(payload)
        username = _text(fields, "username")
        password = _text(fields, "password")
        super_password = _text(fields, "super_password")
        comment = _text(fields, "comment")
        user_data = _text(fields, "user_data")
        if not username or not password or not super_password:
            return _reply(MISSING_FIELD)
        if not self._accounts.create(username, password, super_password, comment, user_data):
            return _reply(NAME_TAKEN)
        return _reply(REGISTERED, username=username)

    def _logout(self, payload: bytes) -> dict:
        fields = parse_payload(payload)
        token = _text(fields, "token")
        username = _text(fields, "username")
        result = self._check_password(username, _text(fields, "password"))
        # A frozen account may still end its sessions; a locked one may not guess on here.
        if result == "unknown":
            return _reply(UNKNOWN_USER)
        if result == "wrong":
            return _reply(WRONG_PASSWORD)
        if result == "locked":
            return _reply(FROZEN)
        if not self._accounts.end_token(username, token):
            return _reply(BAD_TOKEN)
        return _reply(SIGNED_OUT)

    def _password_change(self, payload: bytes) -> dict:
        fields = parse_payload(payload)
        username = _text(fields, "username")
        password = _text(fields, "password")
        super_password = _text(fields, "super_password")
        if not username or not password or not super_password:
            return _reply(MISSING_FIELD)
        result = self._lockout.check(("super_password", username),
                                     lambda: self._accounts.check_super(username, super_password))
        failures = {"unknown": UNKNOWN_USER, "wrong": WRONG_SUPER_PASSWORD, "frozen": FROZEN,
                    "locked": FROZEN}
        if result in failures:
            return _reply(failures[result])
        self._accounts.set_password(username, password)
        # The owner has shown the super password: guesses at the old password no longer matter.
        self._lockout.clear(("password", username))
        return _reply(PASSWORD_CHANGED)

    def _get_user_data(self, payload: bytes) -> dict:
        username, failure = self._signed_in_check(parse_payload(payload))
        if failure:
            return failure
        return _reply(USER_DATA, user_data=self._accounts.user_data(username))

    def _set_user_data(self, payload: bytes) -> dict:
        fields = parse_payload(payload)
        username, failure = self._signed_in_check(fields)
        if failure:
            return failure
        self._accounts.set_user_data(username, _text(fields, "user_data"))
        return _reply(USER_DATA_STORED)
