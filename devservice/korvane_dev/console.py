"""Lines for the person running the service: codes that arrive, start and stop."""

import logging
import sys
import threading

_lock = threading.Lock()

# C0, DEL and C1 (ESC, CSI, OSC...) come from peers in phone numbers, addresses and texts;
# printed raw they could retitle or repaint the terminal, or forge lines.
_ESCAPES = {c: f"\\x{c:02x}" for c in (*range(0x20), *range(0x7F, 0xA0))}


def printable(text: str) -> str:
    """text with every control character written as \\xNN."""
    return text.translate(_ESCAPES)


def _print(lines, stream) -> None:
    with _lock:
        try:
            for line in lines:
                print(printable(line), file=stream, flush=True)
        except (OSError, ValueError):
            pass  # nobody is reading any more; the service goes on


def say(line: str) -> None:
    _print([line], sys.stdout)


def warn(line: str, *more: str) -> None:
    """One line on stderr, then more lines (a traceback, say) after it."""
    _print([f"devservice: {line}", *more], sys.stderr)


class LogHandler(logging.Handler):
    """Library log records (aiosmtpd, asyncio) go out through warn, escaped like the rest."""

    def emit(self, record: logging.LogRecord) -> None:
        try:
            text = self.format(record)
        except Exception:  # a record that does not format is not worth a crash
            text = str(record.msg)
        warn(*text.split("\n"))
