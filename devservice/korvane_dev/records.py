"""What the service has received, and its run-time settings, shared between server threads."""

import collections
import itertools
import json
import threading

# Old entries are dropped past this many of a kind, or past this many bytes of all kinds
# together (measured as JSON text), so a long demo run or a flood cannot grow without bound.
MAX_ENTRIES = 10000
MAX_BYTES = 32 << 20


def entry_size(entry: dict) -> int:
    return len(json.dumps(entry, ensure_ascii=False))


class Records:
    def __init__(self, max_bytes: int = MAX_BYTES):
        self._lock = threading.Lock()
        self._max_bytes = max_bytes
        self._bytes = 0
        self._order = itertools.count()
        # Each kind holds (arrival number, size, entry), oldest first.
        self._lists = {"requests": collections.deque(), "sms": collections.deque(),
                       "mail": collections.deque()}

    def add(self, kind: str, entry: dict) -> None:
        size = entry_size(entry)
        with self._lock:
            entries = self._lists[kind]
            entries.append((next(self._order), size, entry))
            self._bytes += size
            if len(entries) > MAX_ENTRIES:
                self._bytes -= entries.popleft()[1]
            # The oldest of any kind goes first; the entry just added always stays.
            while self._bytes > self._max_bytes:
                oldest = min((e for e in self._lists.values() if e and e[0][2] is not entry),
                             key=lambda e: e[0][0], default=None)
                if oldest is None:
                    break
                self._bytes -= oldest.popleft()[1]

    def list(self, kind: str) -> list:
        with self._lock:
            return [entry for _, _, entry in self._lists[kind]]

    def reset(self) -> None:
        with self._lock:
            for entries in self._lists.values():
                entries.clear()
            self._bytes = 0


class Settings:
    def __init__(self, notice: str, raw_utf8: bool):
        self._lock = threading.Lock()
        self._notice = notice
        self._raw_utf8 = raw_utf8

    def snapshot(self) -> dict:
        with self._lock:
            return {"notice": self._notice, "raw_utf8": self._raw_utf8}

    def update(self, notice=None, raw_utf8=None) -> None:
        with self._lock:
            if notice is not None:
                self._notice = notice
            if raw_utf8 is not None:
                self._raw_utf8 = raw_utf8
