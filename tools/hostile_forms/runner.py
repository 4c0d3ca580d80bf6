"""Runs a written form set through ze_formrun, headless, with its replayed
input, under a time bound, and tells what went wrong: a signal, a
sanitizer's report (address, leak, undefined behaviour), a hang (killed
at the bound) or another exit status. The signature of a failure names
its kind and the first frame of the project's own code, so that the
reducer can keep a form failing the same way."""

import os
import re
import signal
import subprocess
from dataclasses import dataclass

FRAME = re.compile(r"^\s*#\d+ 0x[0-9a-f]+ in (?P<func>.+?) (?P<file>\S+?):(?P<line>\d+)")
ASAN = re.compile(r"ERROR: AddressSanitizer: (?P<kind>[\w-]+)")
UBSAN = re.compile(r"(?P<file>[\w./-]+):(?P<line>\d+):\d+: runtime error: (?P<text>.*)")
# Frames of these files say where the report was made, not what went wrong.
NOT_OURS = ("/usr/", "compiler-rt", "sanitizer_common", "/llvm", "/gcc/")


@dataclass
class Outcome:
    kind: str  # "ok", "hang", "signal", "asan", "leak", "ubsan", "exit"
    signature: str
    stdout: str
    stderr: str

    @property
    def failed(self):
        return self.kind != "ok"


def _first_own_frame(text):
    for line in text.splitlines():
        match = FRAME.match(line)
        if not match:
            continue
        path = match.group("file")
        if any(part in path for part in NOT_OURS):
            continue
        func = re.sub(r"\(.*", "", match.group("func")).strip()
        return f"{func} {os.path.basename(path)}"
    return "?"


def classify(returncode, stdout, stderr, hung):
    if hung:
        return Outcome("hang", "hang", stdout, stderr)
    asan = ASAN.search(stderr)
    if asan and asan.group("kind") != "detected":
        return Outcome("asan", f"asan {asan.group('kind')} at {_first_own_frame(stderr[asan.start():])}",
                       stdout, stderr)
    ubsan = UBSAN.search(stderr)
    if ubsan:
        return Outcome("ubsan", f"ubsan {os.path.basename(ubsan.group('file'))}:{ubsan.group('line')}", stdout, stderr)
    leak = stderr.find("ERROR: LeakSanitizer")
    if leak >= 0:
        return Outcome("leak", f"leak from {_first_own_frame(_skip_allocator(stderr[leak:]))}", stdout,
                       stderr)
    if returncode < 0:
        return Outcome("signal", f"signal {signal.Signals(-returncode).name}", stdout, stderr)
    if returncode != 0:
        return Outcome("exit", f"exit {returncode}", stdout, stderr)
    return Outcome("ok", "", stdout, stderr)


def _skip_allocator(report):
    # The first frames of a leak are the allocator's and the standard
    # library's; the project's own first frame says what leaked.
    return "\n".join(line for line in report.splitlines() if " in operator new" not in line and " in malloc" not in line)


def run(folder, runner, library_dir, timeout, extra_env=None):
    """Runs folder's main.xml; the outcome."""
    env = dict(os.environ)
    env.update({
        "ZE_ACP": "1252",
        "ZE_DISPLAY": "headless",
        "ZE_EXIT": "idle",
        "ZE_INPUT": os.path.join(folder, "main.input"),
        "ZE_MSGBOX": os.path.join(folder, "msgbox.log"),
        "ZE_DEVICE_ROOT": os.path.join(folder, "device"),
        "ASAN_OPTIONS": env.get("ASAN_OPTIONS", "detect_leaks=1:strict_string_checks=1"),
        "UBSAN_OPTIONS": env.get("UBSAN_OPTIONS", "print_stacktrace=1"),
    })
    env.pop("DISPLAY", None)
    if extra_env:
        env.update(extra_env)
    command = [runner, os.path.join(folder, "main.xml"), "--library-dir", library_dir, "--app",
               os.path.join(folder, "definition.xml")]
    # A group of its own, so that a hang is killed with whatever it started.
    process = subprocess.Popen(command, cwd=folder, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                               start_new_session=True)
    hung = False
    try:
        stdout, stderr = process.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        hung = True
        os.killpg(process.pid, signal.SIGKILL)
        stdout, stderr = process.communicate()
    return classify(process.returncode, stdout.decode("utf-8", "replace"), stderr.decode("utf-8", "replace"), hung)
