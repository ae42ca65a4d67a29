#!/usr/bin/env python3
"""Randomized fault campaign of `tallyport-cli download` against the virtual scanner, and of keyboard mode
(`tallyport-cli wedge`) ended by a signal or a lost line while scans arrive (--wedge-cases), and of a setting
changed on the command line while the tray program holds the settings and stores them (--race-rounds).

Every case draws a memory, a model, line timings, faults of the scanner, --delete, an output target
(good or unwritable) and sometimes a Ctrl+C, runs one download and classes the outcome by comparing
what the command wrote (or rescued) and what the scanner still holds with a clean reference download of
the same memory:

  success        exit 0 and the output equals the reference
  clean-failure  exit 1 with a message; the scans are in the scanner or in a rescue file named in the
                 message; an old output file is untouched
  hang           the command did not end within its time limit (it is killed)
  crash          the command (or the scanner) ended by a signal or with an unexpected status
  corruption     exit 0 with output that differs from the reference, or an old file changed on failure
  lost           the scanner deleted its memory and the data are nowhere the user is told of
  unreported     exit 1 without any message
"""

import argparse
import collections
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

LETTERS = "BEFIKLMNX"
# Targets of the command's output. Mount targets need root (tmpfs mounts); they are left out otherwise.
TARGETS_ANYONE = ["stdout-file", "out-new", "out-existing", "out-link", "raw", "out-missing-folder",
                  "out-directory", "stdout-devfull", "out-devfull", "stdout-closed-pipe",
                  "stdout-reader-quits", "out-readonly-folder"]
TARGETS_ROOT = ["out-readonly-mount", "out-full-disk", "out-small-disk", "out-small-disk-existing",
                "stdout-full-disk", "stdout-small-disk", "state-unwritable"]


def random_scan(rng):
    letter = rng.choice(LETTERS)
    kind = rng.random()
    if kind < 0.1:
        payload = [ord(letter)] + [rng.randrange(0, 128) for _ in range(rng.randrange(0, 30))]
        return "hex " + " ".join("%02X" % b for b in payload)
    alphabet = "0123456789" if letter in "BEFI" else \
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-. $/+%abcxyz!\"#&'()*,:<=>?@[]^_`{|}~"
    data = "".join(rng.choice(alphabet) for _ in range(rng.randrange(1, 40)))
    if rng.random() < 0.2:
        data = "@%02d%02d26%02d%02d%02d %s %s" % (rng.randrange(1, 13), rng.randrange(1, 29), rng.randrange(24),
                                                  rng.randrange(60), rng.randrange(60), letter, data)
        return data
    return letter + " " + data


def draw_case(rng, index, targets):
    case = {"index": index}
    case["model"] = rng.choice(["R-4020", "R-4080"])
    memory = rng.random()
    case["target"] = rng.choice(targets)
    if case["target"] in ("out-small-disk", "out-small-disk-existing", "stdout-small-disk"):
        case["memory"] = ("fill", rng.randrange(6000, 32771))
    elif memory < 0.1:
        case["memory"] = ("scans", [])
    elif memory < 0.2:
        case["memory"] = ("sample", None)
    elif memory < 0.75:
        case["memory"] = ("scans", [random_scan(rng) for _ in range(rng.randrange(1, 60))])
    else:
        case["memory"] = ("fill", rng.choice([rng.randrange(1, 3000), rng.randrange(3000, 32771), 32770]))
    small = case["memory"][0] != "fill" or case["memory"][1] < 700
    case["pace"] = small and rng.random() < 0.35
    case["answer_timeout"] = rng.choice([10000, 10000, 3000, rng.randrange(300, 3000)])
    case["request_repeat"] = rng.choice([200, 500, 2000])
    case["nak_retries"] = rng.randrange(0, 4)
    case["press_after"] = rng.choice([0, 0, rng.randrange(0, 1500)])
    faults = []
    for _ in range(rng.choice([0, 0, 0, 1, 1, 2])):
        kind = rng.choice(["bad-bcc", "lose-byte", "repeat-block", "silent-from", "hangup-at", "noise",
                           "scan-instead-of-request"])
        if kind == "noise":
            faults += ["--noise", "".join("%02X" % rng.choice([0x00, 0x55, 0x83, 0x82, 0x06, 0x41, 0xFF])
                                          for _ in range(rng.randrange(1, 4)))]
        elif kind == "scan-instead-of-request":
            faults += ["--scan-instead-of-request"]
        else:
            faults += ["--" + kind, str(rng.choice([0, 1, 2, 3, rng.randrange(0, 80), rng.randrange(2, 400)]))]
    case["faults"] = faults
    case["delete"] = rng.random() < 0.6
    case["text"] = rng.choice([None, "--text", "--binary"])
    case["cancel_after"] = rng.uniform(0.2, 3.0) if rng.random() < 0.05 else None
    return case


class Worker:
    def __init__(self, args, slot):
        self.args = args
        self.slot = slot
        self.base = tempfile.mkdtemp(prefix="tallyport-campaign-%d-" % slot)
        self.mounts = {}
        if args.root_ok:
            for name, options in (("ro", "ro,size=64k"), ("full", "size=16k"), ("small", "size=16k")):
                path = os.path.join(self.base, "mnt-" + name)
                os.makedirs(path)
                subprocess.run(["mount", "-t", "tmpfs", "-o", options, "tmpfs", path], check=True)
                self.mounts[name] = path

    def close(self):
        for path in self.mounts.values():
            subprocess.run(["umount", "-l", path])
        shutil.rmtree(self.base, ignore_errors=True)

    def fill_mount(self, name, leave_bytes):
        """Fills a tmpfs so that LEAVE_BYTES (page-rounded) stay free."""
        path = self.mounts[name]
        for entry in os.listdir(path):
            os.unlink(os.path.join(path, entry))
        stat = os.statvfs(path)
        free = stat.f_bavail * stat.f_frsize
        with open(os.path.join(path, "filler"), "wb") as filler:
            try:
                filler.write(b"\0" * max(0, free - leave_bytes))
            except OSError:
                pass

    # -- one download ----------------------------------------------------------------------------

    def start_scanner(self, case, home, extra, script):
        ports = os.path.join(home, "ports")
        os.makedirs(ports, exist_ok=True)
        command = [self.args.scanner, "--link", os.path.join(ports, "COM1"), "--model", case["model"],
                   "--request-repeat", str(case["request_repeat"]), "--request-timeout", "12000", "--no-stdin", "--script", script]
        kind, value = case["memory"]
        if kind == "fill":
            command += ["--fill-bytes", str(value)]
        elif kind == "sample":
            command += ["--memory", self.args.sample]
        else:
            scans = os.path.join(home, "memory.scans")
            with open(scans, "w") as f:
                f.write("".join(line + "\n" for line in value))
            command += ["--memory", scans]
        command += extra
        scanner = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                   stdin=subprocess.DEVNULL)
        first = scanner.stdout.readline().decode()
        if not first.startswith("port "):
            scanner.kill()
            raise RuntimeError("scanner did not start: " + first + scanner.stderr.read().decode())
        return scanner

    def cli_env(self, home, state):
        env = dict(os.environ)
        env.update({"HOME": home, "TALLYPORT_PORTS": os.path.join(home, "ports"), "XDG_STATE_HOME": state,
                    "XDG_CONFIG_HOME": os.path.join(home, ".config")})
        return env

    def download_args(self, case, output_args, first_wait):
        command = [self.args.cli, "download", "--port", "COM1", "--model", case["model"], "--first-wait",
                   str(first_wait)]
        if case["delete"]:
            command.append("--delete")
        if case["text"] and "--raw" not in output_args:
            command.append(case["text"])
        return command + output_args

    def reference(self, case, folder):
        """The bytes a clean download of the same memory gives with the same output options."""
        home = os.path.join(folder, "reference")
        os.makedirs(home)
        scanner = self.start_scanner(case, home, ["--no-pace"], "press-download;quit")
        raw = case["target"] == "raw"
        path = os.path.join(home, "reference.out")
        plain = dict(case, delete=False)
        cli = subprocess.run(self.download_args(plain, ["--raw" if raw else "--out", path], 20000),
                             env=self.cli_env(home, os.path.join(home, "state")), capture_output=True,
                             timeout=120)
        scanner.wait(timeout=30)
        if cli.returncode != 0:
            raise RuntimeError("reference download failed: " + cli.stderr.decode()[-400:])
        with open(path, "rb") as f:
            return f.read()

    def run_case(self, case):
        folder = os.path.join(self.base, "case-%d" % case["index"])
        os.makedirs(folder)
        try:
            return self.classify(case, folder)
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    def classify(self, case, folder):
        expected = self.reference(case, folder)
        home = os.path.join(folder, "home")
        os.makedirs(home)
        state = os.path.join(home, "state")
        target = case["target"]
        old_content = b"old data that must survive a failed save\n"
        stdout = subprocess.DEVNULL
        stdout_path = None
        reader = None
        out_path = None
        output_args = []
        if target == "stdout-file":
            stdout_path = os.path.join(folder, "stdout")
            stdout = open(stdout_path, "wb")
        elif target == "stdout-devfull":
            stdout = open("/dev/full", "wb")
        elif target == "stdout-closed-pipe":
            read_end, write_end = os.pipe()
            os.close(read_end)
            stdout = write_end
        elif target == "stdout-reader-quits":
            # A reader that takes the first bytes only, and may be gone before the data come.
            stdout_path = os.path.join(folder, "stdout")
            with open(stdout_path, "wb") as taken:
                reader = subprocess.Popen(["sh", "-c", "sleep %.2f; head -c %d" % (
                    random.uniform(0, 2), random.randrange(0, 200))], stdin=subprocess.PIPE, stdout=taken)
            stdout = reader.stdin
        elif target == "raw":
            out_path = os.path.join(folder, "records.bin")
            output_args = ["--raw", out_path]
        elif target in ("out-new", "out-existing", "out-link", "state-unwritable"):
            out_path = os.path.join(folder, "data.txt")
            if target != "out-new":
                with open(out_path, "wb") as f:
                    f.write(old_content)
                os.chmod(out_path, 0o640)
            if target == "out-link":
                os.symlink("data.txt", os.path.join(folder, "link.txt"))
                output_args = ["--out", os.path.join(folder, "link.txt")]
            if target == "state-unwritable":
                state = os.path.join(self.mounts["ro"], "state")
        elif target == "out-missing-folder":
            out_path = os.path.join(folder, "missing", "data.txt")
        elif target == "out-directory":
            out_path = folder
        elif target == "out-devfull":
            out_path = "/dev/full"
        elif target == "out-readonly-folder":
            # As root, permissions do not stop a write; a read-only mount does (below).
            ro = os.path.join(folder, "ro")
            os.makedirs(ro)
            os.chmod(ro, 0o500)
            out_path = os.path.join(ro, "data.txt")
        elif target == "out-readonly-mount":
            out_path = os.path.join(self.mounts["ro"], "data.txt")
        elif target == "out-full-disk":
            self.fill_mount("full", 0)
            out_path = os.path.join(self.mounts["full"], "data.txt")
        elif target in ("out-small-disk", "out-small-disk-existing"):
            # Room for the check before the download (one page), not for the data.
            out_path = os.path.join(self.mounts["small"], "data.txt")
            if target == "out-small-disk":
                self.fill_mount("small", 4096)
            else:
                self.fill_mount("small", 8192)
                with open(out_path, "wb") as f:
                    f.write(old_content)
        elif target in ("stdout-full-disk", "stdout-small-disk"):
            name = "full" if target == "stdout-full-disk" else "small"
            self.fill_mount(name, 0 if name == "full" else 4096)
            stdout_path = os.path.join(self.mounts[name], "stdout")
            stdout = open(stdout_path, "wb")
        if out_path and not output_args:
            output_args = ["--out", out_path]
        old_exists = out_path is not None and os.path.isfile(out_path)
        old_before = open(out_path, "rb").read() if old_exists else None

        extra = case["faults"] + ["--answer-timeout", str(case["answer_timeout"]), "--nak-retries",
                                  str(case["nak_retries"])]
        if not case["pace"]:
            extra.append("--no-pace")
        script = ("wait %d;" % case["press_after"] if case["press_after"] else "") + "press-download;status;quit"
        scanner = self.start_scanner(case, home, extra, script)
        first_wait = 8000
        limit = 60 + (len(expected) * 12 / 2400 if case["pace"] else 0)
        started = time.monotonic()
        stderr_path = os.path.join(folder, "stderr")
        with open(stderr_path, "wb") as stderr:
            cli = subprocess.Popen(self.download_args(case, output_args, first_wait), stdout=stdout,
                                   stderr=stderr, stdin=subprocess.DEVNULL, env=self.cli_env(home, state))
        if isinstance(stdout, int):
            if stdout >= 0:
                os.close(stdout)
        else:
            stdout.close()
        outcome = None
        try:
            if case["cancel_after"] is not None:
                try:
                    cli.wait(timeout=case["cancel_after"])
                except subprocess.TimeoutExpired:
                    cli.send_signal(signal.SIGINT)
            cli.wait(timeout=limit)
        except subprocess.TimeoutExpired:
            cli.kill()
            cli.wait()
            outcome = "hang"
        seconds = time.monotonic() - started
        if reader:
            reader.wait(timeout=10)
        try:
            scanner_out, scanner_err = scanner.communicate(timeout=40)
        except subprocess.TimeoutExpired:
            scanner.kill()
            scanner_out, scanner_err = scanner.communicate()
        scanner_out = scanner_out.decode(errors="replace")
        message = open(stderr_path, "rb").read().decode(errors="replace")
        deleted = "memory deleted" in scanner_out
        detail = ""

        def note(text):
            nonlocal detail
            detail += text + "; "

        # A download cancelled by Ctrl+C ends with 130, as shells report an end by SIGINT.
        cancelled = case["cancel_after"] is not None and cli.returncode == 130
        if outcome is None:
            if cli.returncode < 0 or (cli.returncode not in (0, 1) and not cancelled):
                outcome = "crash"
                note("exit %d" % cli.returncode)
            elif scanner.returncode not in (0, 1) and scanner.returncode != -signal.SIGKILL:
                outcome = "crash"
                note("scanner exit %d" % scanner.returncode)
        wrote = None
        if out_path and os.path.isfile(out_path):
            wrote = open(out_path, "rb").read()
        elif stdout_path:
            wrote = open(stdout_path, "rb").read()
        rescue = None
        for line in message.splitlines():
            if "saved in " in line:
                rescue = line.split("saved in ", 1)[1].strip()
        if outcome is None and cli.returncode == 0:
            # A reader that stops early has taken a beginning of the data; the pipe took the rest.
            good = wrote is not None and expected.startswith(wrote) if reader else wrote == expected
            outcome = "success" if good else "corruption"
            if not good:
                note("output differs (%s vs %s bytes)" % (None if wrote is None else len(wrote), len(expected)))
            if case["delete"] and not deleted:
                note("memory not deleted")
        elif outcome is None:
            outcome = "clean-failure" if message.strip() else "unreported"
            if old_exists and wrote != old_before:
                outcome = "corruption"
                note("old file changed")
            if deleted:
                rescued = None
                if rescue and os.path.isfile(rescue):
                    rescued = open(rescue, "rb").read()
                if rescued != expected and wrote != expected:
                    outcome = "lost"
                    note("deleted, rescue %s" % rescue)
        if deleted and outcome == "hang":
            note("memory deleted")
        if out_path and os.path.isdir(os.path.dirname(out_path)):
            litter = [n for n in os.listdir(os.path.dirname(out_path)) if ".new-" in n or "probe" in n]
            if litter:
                note("left behind: " + " ".join(litter))
        last = message.strip().splitlines()[-2:] if message.strip() else []
        return {"outcome": outcome, "seconds": seconds, "deleted": deleted, "detail": detail,
                "message": " | ".join(last), "rescued": rescue is not None}


# -- keyboard mode ended while scans arrive ------------------------------------------------------------

WEDGE_ENDS = ["SIGTERM", "SIGINT", "line hung up"]
WEDGE_SCAN = "F 0036000291452"  # typed as "036000291452" and Return


def draw_wedge_case(rng, index):
    return {"index": index, "model": rng.choice(["R-4020", "R-4080"]), "scans": rng.randrange(1, 40),
            "baud": rng.choice([None, None, 1200, 300]), "end": rng.choice(WEDGE_ENDS),
            "end_after": rng.uniform(0.05, 2.0)}


def run_wedge_case(args, case):
    """Queues scans at `tallyport-cli wedge`, ends keyboard mode at a random moment and compares the scans
    the scanner saw answered (it lets those go) with the lines typed: they must be equal."""
    home = tempfile.mkdtemp(prefix="tallyport-wedge-%d-" % case["index"])
    try:
        ports = os.path.join(home, "ports")
        os.makedirs(ports)
        env = dict(os.environ, HOME=home, TALLYPORT_PORTS=ports, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_STATE_HOME=os.path.join(home, "state"), XDG_RUNTIME_DIR=home)
        command = [args.scanner, "--link", os.path.join(ports, "COM1"), "--model", case["model"],
                   "--answer-timeout", "400"]
        command += ["--baud", str(case["baud"])] if case["baud"] else []
        scanner = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        if not scanner.stdout.readline().decode().startswith("port "):
            raise RuntimeError("scanner did not start")
        wedge = subprocess.Popen([args.cli, "wedge", "--port", "COM1", "--model", case["model"], "--backend", "print"],
                                 stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
        errors = b""
        while b"Keyboard mode on" not in errors and wedge.poll() is None:
            errors += wedge.stderr.read1(4096)
        scanner.stdin.write(("".join("scan %s\n" % WEDGE_SCAN for _ in range(case["scans"]))).encode())
        scanner.stdin.flush()
        time.sleep(case["end_after"])
        if case["end"] == "line hung up":
            scanner.stdin.write(b"hangup\n")
            scanner.stdin.flush()
        else:
            wedge.send_signal(signal.SIGTERM if case["end"] == "SIGTERM" else signal.SIGINT)
        try:
            typed, more = wedge.communicate(timeout=60)
        except subprocess.TimeoutExpired:
            wedge.kill()
            typed, more = wedge.communicate()
            return {"outcome": "hang", "detail": "wedge did not end"}
        if case["end"] != "line hung up":
            scanner.stdin.write(b"quit\n")
            scanner.stdin.flush()
        try:
            reports, _ = scanner.communicate(timeout=60 + case["scans"])
        except subprocess.TimeoutExpired:
            scanner.kill()
            reports, _ = scanner.communicate()
        answered = reports.decode(errors="replace").count("scan answered")
        lines = typed.decode(errors="replace").count("down 13\n")
        expected_status = 1 if case["end"] == "line hung up" else 0
        detail = "answered %d, typed %d" % (answered, lines)
        if wedge.returncode not in (0, 1):
            return {"outcome": "crash", "detail": detail + ", exit %d" % wedge.returncode}
        if lines < answered:
            return {"outcome": "lost", "detail": detail}
        if lines > answered:
            return {"outcome": "extra", "detail": detail}
        if wedge.returncode != expected_status:
            return {"outcome": "wrong-status", "detail": detail + ", exit %d" % wedge.returncode}
        return {"outcome": "ok", "detail": detail}
    finally:
        shutil.rmtree(home, ignore_errors=True)


def wedge_campaign(args, rng):
    cases = [draw_wedge_case(rng, i) for i in range(args.wedge_cases)]
    counts = collections.Counter()
    by_end = collections.defaultdict(collections.Counter)
    for case in cases:
        try:
            result = run_wedge_case(args, case)
        except Exception as error:
            result = {"outcome": "campaign-error", "detail": str(error)}
        counts[result["outcome"]] += 1
        by_end[case["end"]][result["outcome"]] += 1
        if result["outcome"] != "ok":
            print("wedge %3d %-12s %-13s %s scans=%d baud=%s after=%.2fs | %s" % (
                case["index"], result["outcome"], case["end"], case["model"], case["scans"], case["baud"],
                case["end_after"], result["detail"]), file=sys.stderr, flush=True)
    print("keyboard mode ended while scans arrive: %d runs" % len(cases))
    for outcome in ("ok", "lost", "extra", "hang", "crash", "wrong-status", "campaign-error"):
        print("  %-15s %d" % (outcome, counts.get(outcome, 0)))
    print("by end:")
    for end in sorted(by_end):
        print("  %-20s %s" % (end, ", ".join("%s %d" % kv for kv in sorted(by_end[end].items()))))
    return sum(v for k, v in counts.items() if k != "ok")


# -- a setting changed while another program stores its whole copy ---------------------------------------

def store_race(args, rng):
    """`tallyport-cli settings set` while the tray program runs (bench_store_race_writer: the settings loaded
    at its start, stored again later as a tray click does): the value that was set must be the one kept."""
    home = tempfile.mkdtemp(prefix="tallyport-race-")
    try:
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_STATE_HOME=os.path.join(home, "state"), XDG_RUNTIME_DIR=home)
        subprocess.run([args.cli, "settings", "set", "ED-G-HDR", "start"], env=env, check=True,
                       capture_output=True)
        counts = collections.Counter()
        for round_index in range(args.race_rounds):
            value = "V%d" % round_index
            tray = subprocess.Popen([args.race_writer, str(rng.randrange(300, 600))], env=env,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            time.sleep(rng.uniform(0.02, 0.1))
            setter = subprocess.run([args.cli, "settings", "set", "ED-G-HDR", value], env=env, capture_output=True)
            tray.wait(timeout=60)
            kept = subprocess.run([args.cli, "settings", "get", "ED-G-HDR"], env=env,
                                  capture_output=True).stdout.decode().strip()
            if setter.returncode != 0 or tray.returncode != 0:
                counts["failed"] += 1
            elif kept == value:
                counts["kept"] += 1
            else:
                counts["lost"] += 1
                print("race %3d lost: set %s, stored %s" % (round_index, value, kept), file=sys.stderr, flush=True)
        print("settings set while the tray program holds the settings: %d rounds" % args.race_rounds)
        for outcome in ("kept", "lost", "failed"):
            print("  %-15s %d" % (outcome, counts.get(outcome, 0)))
        return counts.get("lost", 0) + counts.get("failed", 0)
    finally:
        shutil.rmtree(home, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build")
    parser.add_argument("--cases", type=int, default=500)
    parser.add_argument("--seed", type=int, default=int(time.time()))
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--log", default=None, help="one line per case")
    parser.add_argument("--targets", default=None, help="comma-separated output targets to draw from")
    parser.add_argument("--wedge-cases", type=int, default=0,
                        help="runs of keyboard mode ended while scans arrive (after the downloads)")
    parser.add_argument("--race-rounds", type=int, default=0,
                        help="rounds of a setting changed while the tray program holds the settings")
    args = parser.parse_args()
    args.cli = os.path.join(args.build, "tools/cli/tallyport-cli")
    args.scanner = os.path.join(args.build, "tools/scanner/tallyport-scanner")
    args.race_writer = os.path.join(args.build, "bench/bench_store_race_writer")
    source = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    args.sample = os.path.join(source, "tools/scanner/samples/all-symbologies.scans")
    args.root_ok = os.geteuid() == 0
    for program in (args.cli, args.scanner) + ((args.race_writer,) if args.race_rounds else ()):
        if not os.access(program, os.X_OK):
            sys.exit("build %s first" % program)

    rng = random.Random(args.seed)
    targets = TARGETS_ANYONE + (TARGETS_ROOT if args.root_ok else [])
    if args.targets:
        targets = args.targets.split(",")
    cases = [draw_case(rng, i, targets) for i in range(args.cases)]
    results = [None] * len(cases)
    log = open(args.log, "w") if args.log else None
    lock = threading.Lock()
    pending = list(range(len(cases)))

    stopping = threading.Event()
    # SIGTERM or Ctrl+C ends the run after the cases under way, so the disks mounted for it go too.
    for number in (signal.SIGTERM, signal.SIGINT):
        signal.signal(number, lambda *_: stopping.set())

    def work(slot):
        worker = Worker(args, slot)
        try:
            while True:
                with lock:
                    if not pending or stopping.is_set():
                        return
                    index = pending.pop(0)
                case = cases[index]
                try:
                    result = worker.run_case(case)
                except Exception as error:  # a campaign fault, not an outcome of the command
                    result = {"outcome": "campaign-error", "seconds": 0, "deleted": False, "detail": str(error),
                              "message": "", "rescued": False}
                results[index] = result
                with lock:
                    line = "%4d %-14s %6.1fs %-20s %-8s %-6s del=%d %s faults=%s | %s | %s" % (
                        index, result["outcome"], result["seconds"], case["target"], case["model"],
                        "paced" if case["pace"] else "fast", case["delete"], case["memory"][0],
                        " ".join(case["faults"]) or "-", result["detail"], result["message"])
                    if log:
                        log.write(line + "\n")
                        log.flush()
                    if result["outcome"] not in ("success", "clean-failure"):
                        print(line, file=sys.stderr, flush=True)
        finally:
            worker.close()

    threads = [threading.Thread(target=work, args=(slot,)) for slot in range(args.jobs)]
    for thread in threads:
        thread.start()
    while any(thread.is_alive() for thread in threads):
        time.sleep(0.2) # the main thread stays free for the signals

    cases = [case for case, result in zip(cases, results) if result is not None]
    results = [result for result in results if result is not None]
    counts = collections.Counter(r["outcome"] for r in results)
    by_target = collections.defaultdict(collections.Counter)
    for case, result in zip(cases, results):
        by_target[case["target"]][result["outcome"]] += 1
    print("seed %d, %d downloads" % (args.seed, len(cases)))
    for outcome in ("success", "clean-failure", "hang", "crash", "corruption", "lost", "unreported",
                    "campaign-error"):
        print("  %-15s %d" % (outcome, counts.get(outcome, 0)))
    print("  deleted by the scanner: %d, of them rescued to a file: %d" %
          (sum(r["deleted"] for r in results), sum(r["deleted"] and r["rescued"] for r in results)))
    print("by output target:")
    for target in sorted(by_target):
        print("  %-20s %s" % (target, ", ".join("%s %d" % kv for kv in sorted(by_target[target].items()))))
    bad = sum(counts.get(k, 0) for k in ("hang", "crash", "corruption", "lost", "unreported", "campaign-error"))
    if args.wedge_cases and not stopping.is_set():
        bad += wedge_campaign(args, rng)
    if args.race_rounds and not stopping.is_set():
        bad += store_race(args, rng)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
