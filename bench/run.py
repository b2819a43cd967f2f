#!/usr/bin/env python3
"""Speed and memory of velorin2html on large documents, side by side with its peers.

    python3 bench/run.py                      # the full suite (make bench)
    python3 bench/run.py --quick              # every size divided by ten
    python3 bench/run.py --shapes typical,refs --formats html
    python3 bench/run.py --shapes typical --tiers small --batch 1000   # mostly start-up
    python3 bench/run.py --save-outputs DIR   # also keep the hash of every output
    python3 bench/run.py --compare-outputs DIR --no-timing   # byte-for-byte check only

Steps, all local (no network):

 1. Builds a release velorin2html in its own folder (--build-dir, default
    build-bench-release: -DCMAKE_BUILD_TYPE=Release -DVELORIN_TESTS=OFF), unless
    --binary names one: both executables of the build, the one `make install`
    installs (BUILD/bin/velorin2html, statically linked), which every row
    measures, and the one the Debian package ships (BUILD/velorin/velorin2html,
    dynamically linked), which the start-up rows and goals measure too
    (--package-binary names another).
 2. Finds the peers: md4c (its small driver from /work/shared/bench/c, compiled into
    --peer-dir) for HTML, cmark for HTML and LaTeX. Missing packages are installed
    with apt-get (cmark libmd4c-dev libmd4c-html0-dev hyperfine time valgrind)
    unless --no-install; a peer that is still missing is left out.
 3. Generates the documents (bench/gen_docs.py: nine shapes in two tiers, the small
    one a tenth of the large one; the Markdown twin feeds the peers), keeping those
    already generated with the same parameters.
 4. For every document, tool and output format: one probe run under /usr/bin/time -v
    (peak resident memory, exit status, output sizes and hashes), then repeated runs
    with hyperfine -N (or, without hyperfine, its own repetition) with standard
    output and standard error on /dev/null. A probe slower than --max-run seconds
    is not repeated; one that exceeds --timeout is killed and reported as such.
    Then the start-up rows (unless --no-startup): one 20 KB typical document
    (small-20KB, 300 timed runs) and a batch of --batch such documents (1,000; 100
    with --quick) converted one process each through xargs (batch-Nx20KB), for
    every tool and for the floor, `true`, a process that does nothing.
 5. The goals (unless --no-goals): each time ratio is the median of --pairs (at
    least 5) interleaved rounds, every tool of a comparison run once per round in
    an order reversed every other round, with the instructions of one run of each
    (valgrind's callgrind, --jobs at a time; runs longer than --callgrind-max-run
    seconds are not counted) beside it:
      HTML at most 0.8 x md4c's time on the typical 50 MB document, and at most 0.9 x
      on the large tier of every shape; LaTeX at most 0.15 x cmark's on every shape;
      the 20 KB documents of the start-up batch, whole process, at most md4c's and
      cmark's time per document with the installed executable, and at most 1.1 x
      with the packaged one; peak memory at most 1.5 x the input + 10 MiB on every
      document; the large tier at most 11 x the time of the small one on every
      shape.
 6. Prints medians, MB/s (10^6 bytes of input per second), peak RSS in MiB and as a
    multiple of the input, the large/small ratios of time and memory for each shape,
    velorin2html's ratios to the peers, and each goal beside its figure, met or not.
    Writes results/bench-<UTC>.{json,md} and results/latest.{json,md}.

Outputs: --save-outputs DIR writes DIR/outputs.json with the SHA-256 and size of
standard output and standard error and the exit status of every velorin2html
conversion (--keep-outputs also keeps the files); --compare-outputs DIR checks the
current binary against such a folder and exits with status 1 on any difference.
"""
import argparse
import concurrent.futures
import datetime
import hashlib
import json
import os
import re
import shlex
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import gen_docs  # noqa: E402

SHARED_BENCH = "/work/shared/bench"
PEER_PACKAGES = ["cmark", "libmd4c-dev", "libmd4c-html0-dev", "hyperfine", "time", "valgrind"]
SCALING_LIMIT = 11.0
# The goals: time ratios to the peers, start-up, memory (times the input plus a
# constant), growth from the small tier to the large one.
GOAL_HTML_TYPICAL = 0.8
GOAL_HTML_SHAPE = 0.9
GOAL_TEX = 0.15
GOAL_STARTUP_INSTALLED = 1.0
GOAL_STARTUP_PACKAGED = 1.1
GOAL_MEMORY_FACTOR = 1.5
GOAL_MEMORY_CONSTANT_MIB = 10.0
FORMATS = ("html", "tex")
FORMAT_NAMES = {"html": "HTML", "tex": "LaTeX"}


# ----------------------------------------------------------------------------- tools

class Tool:
    """One converter in one output format: how to start it on a document."""

    def __init__(self, name, fmt, markup, argv):
        self.name, self.fmt, self.markup, self.argv = name, fmt, markup, argv

    @property
    def label(self):
        return f"{self.name} {self.fmt}"

    def command(self, path):
        return self.argv + [path]


class BatchTool(Tool):
    """A tool run once per document of a list, one process each, by xargs (which starts
    them directly, without a shell)."""

    def __init__(self, tool):
        super().__init__(tool.name, tool.fmt, tool.markup, tool.argv)

    def command(self, path):
        return ["xargs", "-d", "\n", "-n", "1", "-a", path] + self.argv


# The floor of the start-up rows: a process that does nothing.
FLOOR = Tool("true", "-", "vel", ["true"])


def run_quiet(argv, **kw):
    return subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kw).returncode == 0


def install_missing(allow):
    """apt-get installs the peer packages that are missing; returns what is still missing."""
    def missing():
        out = []
        if not shutil.which("cmark"):
            out.append("cmark")
        if not os.path.exists("/usr/include/md4c-html.h"):
            out += ["libmd4c-dev", "libmd4c-html0-dev"]
        if not shutil.which("hyperfine"):
            out.append("hyperfine")
        if not os.path.exists("/usr/bin/time"):
            out.append("time")
        if not shutil.which("valgrind"):
            out.append("valgrind")  # the instruction counts of the goals
        return out

    need = missing()
    if need and allow:
        apt = ["apt-get", "install", "-y"] + need
        if os.geteuid() != 0:
            apt = ["sudo", "-n"] + apt
        print("installing: " + " ".join(need), file=sys.stderr, flush=True)
        if not run_quiet(apt):
            print("warning: '" + " ".join(apt) + "' failed", file=sys.stderr)
        need = missing()
    return need


def build_md4c(peer_dir):
    """Compiles the shared md4c driver into peer_dir; returns its path or None."""
    exe = os.path.join(peer_dir, "md4c_html")
    src = os.path.join(SHARED_BENCH, "c", "md4c_html.c")
    if os.path.exists(exe) and os.path.getmtime(exe) >= os.path.getmtime(src):
        return exe
    if not os.path.exists("/usr/include/md4c-html.h"):
        return None
    if subprocess.run(["sh", os.path.join(SHARED_BENCH, "c", "build.sh"), peer_dir]).returncode != 0:
        print("warning: the md4c driver did not build; md4c left out", file=sys.stderr)
        return None
    return exe


def build_velorin(build_dir, jobs):
    """Configures and builds a release velorin2html in build_dir; returns the paths of
    the executable `make install` installs and of the one the package ships (the
    same when the build makes no statically linked one)."""
    steps = [["cmake", "-S", ROOT, "-B", build_dir, "-DCMAKE_BUILD_TYPE=Release", "-DVELORIN_TESTS=OFF"],
             ["cmake", "--build", build_dir, "-j", str(jobs)]]
    for argv in steps:
        r = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if r.returncode != 0:
            sys.exit(f"release build failed: {' '.join(argv)}\n{r.stdout[-4000:]}")
    packaged = os.path.join(build_dir, "velorin", "velorin2html")
    installed = os.path.join(build_dir, "bin", "velorin2html")
    return (installed if os.path.exists(installed) else packaged), packaged


def tools_for(velorin, md4c, have_cmark, formats, peers):
    tools = []
    if "html" in formats:
        tools.append(Tool("velorin2html", "html", "vel", [velorin]))
    if "tex" in formats:
        tools.append(Tool("velorin2html", "tex", "vel", [velorin, "--format", "tex"]))
    if peers:
        if md4c and "html" in formats:
            tools.append(Tool("md4c", "html", "md", [md4c]))
        if have_cmark and "html" in formats:
            tools.append(Tool("cmark", "html", "md", ["cmark"]))
        if have_cmark and "tex" in formats:
            tools.append(Tool("cmark", "latex", "md", ["cmark", "-t", "latex"]))
    return tools


# ----------------------------------------------------------------------------- measuring

def file_digest(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for chunk in iter(lambda: f.read(1 << 20), b""):
            h.update(chunk)
    return h.hexdigest()


def parse_gnu_time(text):
    rss = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", text).group(1))
    m = re.search(r"Elapsed \(wall clock\) time \(h:mm:ss or m:ss\): (?:(\d+):)?(\d+):([\d.]+)", text)
    wall = int(m.group(1) or 0) * 3600 + int(m.group(2)) * 60 + float(m.group(3))
    user = float(re.search(r"User time \(seconds\): ([\d.]+)", text).group(1))
    system = float(re.search(r"System time \(seconds\): ([\d.]+)", text).group(1))
    return rss, wall, user, system


def run_killable(argv, stdout, stderr, timeout):
    """Runs argv in its own process group; on timeout kills the whole group.
    Returns (exit status or None on timeout, wall seconds, rusage of the child).
    The wait blocks until the child ends, so the wall time is not rounded up to a
    polling step; a timer thread does the killing."""
    start = time.perf_counter()
    p = subprocess.Popen(argv, stdout=stdout, stderr=stderr, start_new_session=True)
    expired = threading.Event()

    def kill_group():
        expired.set()
        try:
            os.killpg(p.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass

    timer = threading.Timer(timeout, kill_group)
    timer.start()
    try:
        _, status, usage = os.wait4(p.pid, 0)
    finally:
        timer.cancel()
    wall = time.perf_counter() - start
    p.returncode = os.waitstatus_to_exitcode(status)
    if expired.is_set():
        return None, wall, None
    return p.returncode, wall, usage


def probe(cmd, timeout, keep_dir=None, keep_name=None):
    """One run with its outputs in files: wall time, peak RSS, exit status, sizes and
    SHA-256 of standard output and standard error; None when it timed out."""
    with tempfile.TemporaryDirectory(prefix="velorin-bench-") as d:
        tf, of, ef = (os.path.join(d, n) for n in ("time", "out", "err"))
        have_time = os.path.exists("/usr/bin/time")
        argv = (["/usr/bin/time", "-v", "-o", tf] + cmd) if have_time else cmd
        with open(of, "wb") as out, open(ef, "wb") as err:
            rc, wall, usage = run_killable(argv, out, err, timeout)
        if rc is None:
            return None
        if have_time:
            # GNU time's elapsed time has a resolution of 10 ms: keep the wall time measured here.
            rss, _, user, system = parse_gnu_time(open(tf).read())
            rc = int(re.search(r"Exit status: (\d+)", open(tf).read()).group(1))
        else:
            rss, user, system = usage.ru_maxrss, usage.ru_utime, usage.ru_stime
        result = {"wall": wall, "user": user, "system": system, "peak_rss_kib": rss, "exit": rc,
                  "stdout_bytes": os.path.getsize(of), "stdout_sha256": file_digest(of),
                  "stderr_bytes": os.path.getsize(ef), "stderr_sha256": file_digest(ef)}
        if keep_dir:
            shutil.copyfile(of, os.path.join(keep_dir, keep_name + ".out"))
            shutil.copyfile(ef, os.path.join(keep_dir, keep_name + ".err"))
        return result


def plan_runs(probe_s, runs):
    """(warm-up runs, timed runs) by how long one run takes; runs overrides the count."""
    if probe_s > 10:
        w, r = 0, 3
    elif probe_s > 2:
        w, r = 1, 3
    elif probe_s > 0.5:
        w, r = 1, 5
    else:
        w, r = 2, 10
    return w, runs or r


def repeat_hyperfine(cmd, warmup, runs, ignore_failure):
    with tempfile.TemporaryDirectory(prefix="velorin-bench-") as d:
        j = os.path.join(d, "h.json")
        argv = ["hyperfine", "-N", "--style", "none", "-w", str(warmup), "-r", str(runs),
                "--export-json", j] + (["-i"] if ignore_failure else []) + [shlex.join(cmd)]
        subprocess.run(argv, check=True, stdout=subprocess.DEVNULL)
        with open(j) as f:
            r = json.load(f)["results"][0]
        return {"median": r["median"], "mean": r["mean"], "stddev": r["stddev"] or 0.0,
                "min": r["min"], "max": r["max"], "runs": runs, "timer": "hyperfine"}


def repeat_own(cmd, warmup, runs, timeout):
    times = []
    for i in range(warmup + runs):
        rc, wall, _ = run_killable(cmd, subprocess.DEVNULL, subprocess.DEVNULL, timeout)
        if rc is None:
            raise TimeoutError
        if i >= warmup:
            times.append(wall)
    return {"median": statistics.median(times), "mean": statistics.fmean(times),
            "stddev": statistics.stdev(times) if len(times) > 1 else 0.0,
            "min": min(times), "max": max(times), "runs": runs, "timer": "own"}


def measure(tool, doc_path, nbytes, args, keep, plan=plan_runs):
    """Probe plus repetitions for one tool on one document; returns the result row."""
    cmd = tool.command(doc_path)
    row = {"tool": tool.name, "format": tool.fmt, "input_bytes": nbytes, "cmd": shlex.join(cmd)}
    pr = probe(cmd, args.timeout, *keep)
    if pr is None:
        row.update({"timeout": args.timeout, "note": f"killed after {args.timeout:g} s"})
        return row
    row.update(pr)
    if args.no_timing:
        row.update({"median": pr["wall"], "runs": 1, "timer": "probe"})
    elif pr["wall"] > args.max_run:
        row.update({"median": pr["wall"], "runs": 1, "timer": "probe",
                    "note": f"single run (over {args.max_run:.0f} s), not repeated"})
    else:
        warmup, runs = plan(pr["wall"], args.runs)
        if shutil.which("hyperfine"):
            row.update(repeat_hyperfine(cmd, warmup, runs, pr["exit"] != 0))
        else:
            row.update(repeat_own(cmd, warmup, runs, args.timeout))
    row["mb_per_s"] = nbytes / 1e6 / max(row["median"], 1e-9)
    row["rss_multiple"] = row["peak_rss_kib"] * 1024 / nbytes
    return row


def plan_startup_runs(probe_s, runs):
    """A run of a few milliseconds is mostly start-up and scheduling noise: many runs."""
    return (20, runs or 300) if probe_s < 0.05 else plan_runs(probe_s, runs)


def measure_startup(tools, docs, args, keep_dir):
    """The start-up rows: the 20 KB document (small-20KB) and the batch of such
    documents converted one process each (batch-Nx20KB), for every tool and for the
    floor, a process that does nothing, in the same run."""
    folder = os.path.join(args.docs_root, "startup")
    rows = []
    for doc, tool_kind in ((docs["single"], None), (docs["batch"], BatchTool)):
        name = "small-20KB" if tool_kind is None else f"batch-{args.batch}x20KB"
        for tool in tools + ([FLOOR] if args.peers != "none" else []):
            run_tool = tool_kind(tool) if tool_kind else tool
            path = os.path.join(folder, doc["files"][tool.markup])
            keep = (keep_dir, f"{name}.{tool.fmt}") if keep_dir and tool.name == "velorin2html" else ()
            row = measure(run_tool, path, doc["bytes"][tool.markup], args, keep, plan_startup_runs)
            row["doc"] = name
            rows.append(row)
            print(progress_line(row), flush=True)
    return rows


# ----------------------------------------------------------------------------- goals

def wall_time(cmd, timeout):
    rc, wall, _ = run_killable(cmd, subprocess.DEVNULL, subprocess.DEVNULL, timeout)
    if rc is None:
        raise TimeoutError(shlex.join(cmd))
    return wall


def interleaved_rounds(cmds, rounds, timeout, per=1):
    """Runs every command of cmds ({name: argv}) once per round, after a warm-up round,
    each round in the reverse order of the one before, so that every pair of them is
    measured side by side under the same load. Returns {name: [seconds / per]}, per
    being the documents one run converts."""
    names = list(cmds)
    times = {name: [] for name in names}
    for r in range(rounds + 1):
        for name in (names if r % 2 == 0 else names[::-1]):
            seconds = wall_time(cmds[name], timeout)
            if r > 0:
                times[name].append(seconds / per)
    return times


def median_ratio(times, a, b):
    """The median over the rounds of a's time divided by b's in the same round."""
    return statistics.median(x / y for x, y in zip(times[a], times[b]))


def count_instructions(cmd, timeout):
    """The instructions of one run of cmd under callgrind; None when it did not finish."""
    with tempfile.TemporaryDirectory(prefix="velorin-bench-") as d:
        log = os.path.join(d, "callgrind.log")
        argv = ["valgrind", "--tool=callgrind", "--callgrind-out-file=" + os.path.join(d, "out"),
                "--log-file=" + log] + cmd
        rc, _, _ = run_killable(argv, subprocess.DEVNULL, subprocess.DEVNULL, timeout)
        if rc is None or not os.path.exists(log):
            return None
        m = re.search(r"Collected : (\d+)", open(log).read())
        return int(m.group(1)) if m else None


def count_all(commands, args):
    """Instruction counts of {key: (argv, native seconds)}, --jobs at a time; a command
    whose native run takes longer than --callgrind-max-run is not counted."""
    if not shutil.which("valgrind") or args.no_callgrind:
        return {}
    wanted = {k: c for k, (c, seconds) in commands.items() if seconds <= args.callgrind_max_run}
    print(f"counting instructions: {len(wanted)} runs under callgrind, {args.jobs} at a time",
          file=sys.stderr, flush=True)
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = {k: pool.submit(count_instructions, c, args.timeout * 100) for k, c in wanted.items()}
        return {k: f.result() for k, f in futures.items()}


def measure_goals(velorin, packaged, md4c, have_cmark, docs, startup_docs, rows, args):
    """Every goal of the suite beside its figure; see the module's help."""
    goals = []
    counted = {}  # key -> (argv, native seconds)
    pending = []  # (goal, key of velorin2html's count, key of the other's)

    def usable(doc, tool, fmt):
        r = find(rows, doc, tool, fmt)
        return r is not None and "timeout" not in r and r["median"] <= args.max_run

    def add(goal, figure, limit, times=None, a=None, b=None, keys=None):
        entry = {"goal": goal, "figure": figure, "limit": limit,
                 "met": figure is not None and figure <= limit}
        if times is not None:
            entry["rounds"] = len(times[a])
            entry["seconds"] = [statistics.median(times[a]), statistics.median(times[b])]
        goals.append(entry)
        if keys:
            pending.append((entry, keys))

    tex = ["--format", "tex"]
    for shape in args.shape_list:
        large, small = f"{shape}-large", f"{shape}-small"
        have = {t: t in args.tier_list for t in ("large", "small")}
        path = {d: os.path.join(args.docs, docs[d]["files"]["vel"]) for d in (large, small) if d in docs}
        md = os.path.join(args.docs, docs[large]["files"]["md"]) if large in docs else None
        cmds = {}
        for tier, doc in (("large", large), ("small", small)):
            if not have[tier]:
                continue
            for fmt, extra in (("html", []), ("tex", tex)):
                if fmt in args.format_list and usable(doc, "velorin2html", fmt):
                    cmds[f"{fmt}-{tier}"] = [velorin] + extra + [path[doc]]
        with_peers = args.peers == "all" or (args.peers == "typical" and shape == "typical")
        if with_peers and have["large"]:
            if md4c and "html" in args.format_list and usable(large, "md4c", "html"):
                cmds["md4c"] = [md4c, md]
            if have_cmark and "tex" in args.format_list and usable(large, "cmark", "latex"):
                cmds["cmark"] = ["cmark", "-t", "latex", md]
        if len(cmds) < 2:
            continue
        print(f"goals: {shape}, {args.pairs} interleaved rounds of {', '.join(cmds)}", file=sys.stderr, flush=True)
        times = interleaved_rounds(cmds, args.pairs, args.timeout)
        for name, argv in cmds.items():
            counted[(shape, name)] = (argv, statistics.median(times[name]))
        if "html-large" in cmds and "md4c" in cmds:
            limit = GOAL_HTML_TYPICAL if shape == "typical" else GOAL_HTML_SHAPE
            add(f"HTML, {large}: time / md4c", median_ratio(times, "html-large", "md4c"), limit,
                times, "html-large", "md4c", ((shape, "html-large"), (shape, "md4c")))
        if "tex-large" in cmds and "cmark" in cmds:
            add(f"LaTeX, {large}: time / cmark", median_ratio(times, "tex-large", "cmark"), GOAL_TEX,
                times, "tex-large", "cmark", ((shape, "tex-large"), (shape, "cmark")))
        for fmt in ("html", "tex"):
            if f"{fmt}-large" in cmds and f"{fmt}-small" in cmds:
                grown = docs[large]["bytes"]["vel"] / docs[small]["bytes"]["vel"]
                add(f"{FORMAT_NAMES[fmt]}, {shape}: time large / small ({grown:.1f} x the input)",
                    median_ratio(times, f"{fmt}-large", f"{fmt}-small"), SCALING_LIMIT,
                    times, f"{fmt}-large", f"{fmt}-small", ((shape, f"{fmt}-large"), (shape, f"{fmt}-small")))

    for shape in args.shape_list:
        worst = None
        for r in rows:
            if r["tool"] != "velorin2html" or r["doc"].rsplit("-", 1)[0] != shape or "timeout" in r:
                continue
            limit = GOAL_MEMORY_FACTOR * r["input_bytes"] / 2**20 + GOAL_MEMORY_CONSTANT_MIB
            rss = r["peak_rss_kib"] / 1024
            if worst is None or rss / limit > worst[0] / worst[1]:
                worst = (rss, limit, f"{r['doc']} {r['format']}")
        if worst:
            goals.append({"goal": f"peak memory, {shape} (worst: {worst[2]}), MiB", "figure": worst[0],
                          "limit": worst[1], "met": worst[0] <= worst[1]})

    if startup_docs and "html" in args.format_list:
        folder = os.path.join(args.docs_root, "startup")
        batch = startup_docs["batch"]
        cmds = {"installed": [velorin]}
        if packaged and packaged != velorin:
            cmds["packaged"] = [packaged]
        if args.peers != "none":
            if md4c:
                cmds["md4c"] = [md4c]
            if have_cmark:
                cmds["cmark"] = ["cmark"]
        peers = [p for p in ("md4c", "cmark") if p in cmds]
        if peers:
            runs = {}
            for name, argv in cmds.items():
                markup = "vel" if name in ("installed", "packaged") else "md"
                runs[name] = ["xargs", "-d", "\n", "-n", "1", "-a", os.path.join(folder, batch["files"][markup])] + argv
            print(f"goals: start-up, {args.pairs} interleaved rounds of a batch of {args.batch} documents of "
                  f"20 KB for {', '.join(cmds)}", file=sys.stderr, flush=True)
            times = interleaved_rounds(runs, args.pairs, args.timeout, per=args.batch)
            single = startup_docs["single"]["files"]
            for name, argv in cmds.items():
                doc = os.path.join(folder, single["vel" if name in ("installed", "packaged") else "md"])
                counted[("startup", name)] = (argv + [doc], statistics.median(times[name]))
            for mine, limit in (("installed", GOAL_STARTUP_INSTALLED), ("packaged", GOAL_STARTUP_PACKAGED)):
                if mine not in cmds:
                    continue
                for peer in peers:
                    add(f"20 KB documents, whole process, {mine} executable: time / {peer}",
                        median_ratio(times, mine, peer), limit, times, mine, peer,
                        (("startup", mine), ("startup", peer)))

    counts = count_all(counted, args)
    for entry, (a, b) in pending:
        if counts.get(a) and counts.get(b):
            entry["instructions"] = [counts[a], counts[b]]
    return goals


# ----------------------------------------------------------------------------- outputs

def output_key(doc, tool):
    return f"{doc}/{tool.fmt}"


def check_outputs(rows, docs, reference):
    """Compares the velorin2html rows with a saved outputs.json; returns the differences."""
    fields = ("exit", "stdout_bytes", "stdout_sha256", "stderr_bytes", "stderr_sha256")
    problems = []
    for r in rows:
        if r["tool"] != "velorin2html":
            continue
        key = f"{r['doc']}/{r['format']}"
        saved = reference["outputs"].get(key)
        if saved is None:
            problems.append(f"{key}: not in the saved outputs")
        elif reference["docs"].get(r["doc"]) != docs[r["doc"]]["sha256"]["vel"]:
            problems.append(f"{key}: the document differs from the one the outputs were saved for")
        elif "timeout" in r or "timeout" in saved:
            if ("timeout" in r) != ("timeout" in saved):
                problems.append(f"{key}: timed out in only one of the two runs; not compared")
        else:
            diff = [f for f in fields if r[f] != saved[f]]
            if diff:
                problems.append(f"{key}: differs in " + ", ".join(
                    f"{f} ({saved[f]} before, {r[f]} now)" if "sha" not in f else f for f in diff))
    return problems


def save_outputs(folder, rows, docs):
    os.makedirs(folder, exist_ok=True)
    data = {"docs": {name: docs[name]["sha256"]["vel"] for name in {r["doc"] for r in rows}}, "outputs": {}}
    path = os.path.join(folder, "outputs.json")
    if os.path.exists(path):  # keep what earlier runs saved for other documents
        with open(path) as f:
            old = json.load(f)
        old["docs"].update(data["docs"])
        data = {"docs": old["docs"], "outputs": old["outputs"]}
    for r in rows:
        if r["tool"] != "velorin2html":
            continue
        keep = ("timeout",) if "timeout" in r else (
            "exit", "stdout_bytes", "stdout_sha256", "stderr_bytes", "stderr_sha256")
        data["outputs"][f"{r['doc']}/{r['format']}"] = {k: r[k] for k in keep}
    with open(path, "w") as f:
        json.dump(data, f, indent=1, sort_keys=True)
    return path


# ----------------------------------------------------------------------------- report

def fmt_rate(v):
    return f"{v:,.0f}" if v >= 100 else f"{v:.1f}" if v >= 10 else f"{v:.2f}"


def fmt_ratio(v):
    return "-" if v is None else f"{v:.2f}" if v < 100 else f"{v:,.0f}"


def find(rows, doc, tool, fmt):
    return next((r for r in rows if r["doc"] == doc and r["tool"] == tool and r["format"] == fmt), None)


def ratio(a, b, field):
    if not a or not b or field not in a or field not in b or not b[field]:
        return None
    return a[field] / b[field]


def table_runs(rows):
    out = ["| document | input MB | tool | output | median s | MB/s | peak RSS MiB | RSS / input | runs | note |",
           "|---|---:|---|---|---:|---:|---:|---:|---:|---|"]
    for r in rows:
        mb = r["input_bytes"] / 1e6
        if "timeout" in r:
            out.append(f"| {r['doc']} | {mb:.2f} | {r['tool']} | {r['format']} | > {r['timeout']:.0f} | - | - | - "
                       f"| 0 | {r['note']} |")
            continue
        note = r.get("note", "") + ("" if r["exit"] == 0 else f" exit status {r['exit']}")
        out.append(f"| {r['doc']} | {mb:.2f} | {r['tool']} | {r['format']} | {r['median']:.4f} | "
                   f"{fmt_rate(r['mb_per_s'])} | {r['peak_rss_kib'] / 1024:.1f} | {r['rss_multiple']:.2f} | "
                   f"{r['runs']} | {note.strip()} |")
    return out


def table_scaling(rows, shapes):
    out = [f"Large / small tier of each shape (goal: time and memory at most {SCALING_LIMIT:g} times for about "
           "ten times the input).", "",
           "| shape | tool | output | input ratio | time ratio | memory ratio | within goal |",
           "|---|---|---|---:|---:|---:|---|"]
    for shape in shapes:
        for tool, fmt in unique_tools(rows):
            big, small = find(rows, f"{shape}-large", tool, fmt), find(rows, f"{shape}-small", tool, fmt)
            if not big or not small:
                continue
            size = big["input_bytes"] / small["input_bytes"]
            t = ratio(big, small, "median") if "timeout" not in big else None
            m = ratio(big, small, "peak_rss_kib") if "timeout" not in big else None
            if "timeout" in big:
                verdict = "no (large tier timed out)"
            elif t is None or m is None:
                verdict = "-"
            else:
                verdict = "yes" if t <= SCALING_LIMIT and m <= SCALING_LIMIT else "no"
            out.append(f"| {shape} | {tool} | {fmt} | {size:.2f} | {fmt_ratio(t)} | {fmt_ratio(m)} | {verdict} |")
    return out


def table_peers(rows, doc_names):
    pairs = [("velorin2html", "html", "md4c", "html"), ("velorin2html", "html", "cmark", "html"),
             ("velorin2html", "tex", "cmark", "latex")]
    present = [p for p in pairs if any(r["tool"] == p[2] and r["format"] == p[3] for r in rows)]
    if not present:
        return ["No peer measured."]
    head = " | ".join(f"{a} {f} / {b} {g}: time | memory" for a, f, b, g in present)
    out = ["Ratios of velorin2html to the peers on the same content, from the rows above (below 1: "
           "velorin2html is faster or smaller; the goals below take them from interleaved runs).", "",
           "| document | " + head + " |", "|---|" + "---:|---:|" * len(present)]
    for doc in doc_names:
        cells = []
        for a, f, b, g in present:
            va, vb = find(rows, doc, a, f), find(rows, doc, b, g)
            ok = va and vb and "timeout" not in va and "timeout" not in vb
            cells += [fmt_ratio(ratio(va, vb, "median")) if ok else "-",
                      fmt_ratio(ratio(va, vb, "peak_rss_kib")) if ok else "-"]
        out.append(f"| {doc} | " + " | ".join(cells) + " |")
    return out


def fmt_seconds(v):
    return f"{v * 1000:.3f} ms" if v < 0.1 else f"{v:.3f} s"


def fmt_instructions(n):
    return f"{n / 1e6:,.1f} M" if n < 1e8 else f"{n / 1e6:,.0f} M"


def table_goals(goals):
    if not goals:
        return ["No goal measured."]
    rounds = sorted({g["rounds"] for g in goals if "rounds" in g})
    out = ["Goals. A time ratio is the median over " + (", ".join(map(str, rounds)) or "no") +
           " interleaved rounds of the two runs' ratio in each round; the instructions are those of one run "
           "of each under callgrind. Peak memory: the worst of both tiers and formats against 1.5 x the input "
           "+ 10 MiB.", "",
           "| goal | figure | at most | met | median times (velorin2html / other) | instructions (velorin2html / other) |",
           "|---|---:|---:|---|---|---|"]
    for g in goals:
        figure = "-" if g["figure"] is None else f"{g['figure']:.2f}"
        times = " / ".join(fmt_seconds(t) for t in g["seconds"]) if "seconds" in g else ""
        counts = ""
        if g.get("instructions"):
            a, b = g["instructions"]
            counts = f"{fmt_instructions(a)} / {fmt_instructions(b)} ({a / b:.2f})"
        out.append(f"| {g['goal']} | {figure} | {g['limit']:.2f} | {'yes' if g['met'] else 'no'} | {times} | "
                   f"{counts} |")
    met = sum(1 for g in goals if g["met"])
    out += ["", f"{met} of {len(goals)} goals met."]
    return out


def unique_tools(rows):
    seen = []
    for r in rows:
        if (r["tool"], r["format"]) not in seen:
            seen.append((r["tool"], r["format"]))
    return seen


def render(data):
    m = data["meta"]
    rows = data["rows"]
    docs = []
    for r in rows:
        if r["doc"] not in docs:
            docs.append(r["doc"])
    shapes = []
    for d in docs:
        s = d.rsplit("-", 1)[0]
        if s not in shapes:
            shapes.append(s)
    out = [f"Measured {m['date_utc']} UTC on {m['cpu']} (nproc {m['nproc']}, load {m['load']}), "
           f"commit {m['commit']}, scale {m['scale']:g}, seed {m['seed']}. MB/s: 10^6 input bytes per second "
           "of median wall time; RSS: peak resident set (GNU time).", ""]
    out += table_runs(rows) + [""] + table_scaling(rows, shapes) + [""] + table_peers(rows, docs)
    if "goals" in data:
        out += [""] + table_goals(data["goals"])
    return "\n".join(out) + "\n"


def machine_meta(args, velorin):
    def git(*a):
        r = subprocess.run(["git", "-C", ROOT] + list(a), capture_output=True, text=True)
        return r.stdout.strip()
    cpu = "?"
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                cpu = line.split(":", 1)[1].strip()
                break
    return {"date_utc": datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M"),
            "cpu": cpu, "nproc": os.cpu_count(), "load": " ".join(f"{x:.1f}" for x in os.getloadavg()),
            "commit": (git("rev-parse", "--short", "HEAD") or "?") + ("-dirty" if git(
                "status", "--porcelain", "--untracked-files=no", "--", "lib*", "velorin") else ""),
            "binary": velorin,
            "scale": args.scale, "seed": args.seed, "hyperfine": bool(shutil.which("hyperfine"))}


# ----------------------------------------------------------------------------- main

def parse_args():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--quick", action="store_true", help="every size divided by ten (--scale 0.1)")
    ap.add_argument("--scale", type=float, default=1.0, help="factor on every document size (default 1)")
    ap.add_argument("--shapes", default=",".join(gen_docs.SHAPES),
                    help="comma-separated subset of: " + ", ".join(gen_docs.SHAPES))
    ap.add_argument("--tiers", default="small,large", help="comma-separated subset of: small, large")
    ap.add_argument("--formats", default="html,tex", help="velorin2html outputs: html, tex or both")
    ap.add_argument("--peers", choices=("all", "typical", "none"), default="all",
                    help="documents the peers convert too (default all)")
    ap.add_argument("--batch", type=int, default=None,
                    help="documents of 20 KB in the start-up batch, one process each "
                         "(default 1000; 100 with --quick)")
    ap.add_argument("--no-startup", action="store_true",
                    help="leave out the start-up rows (the 20 KB document and the batch)")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--runs", type=int, default=0, help="timed runs per measurement (default: by duration)")
    ap.add_argument("--max-run", type=float, default=60.0,
                    help="a probe slower than this many seconds is not repeated (default 60)")
    ap.add_argument("--timeout", type=float, default=600.0, help="kill a single run after this many seconds")
    ap.add_argument("--no-timing", action="store_true",
                    help="one run of velorin2html per document (for --save/--compare-outputs), no peers")
    ap.add_argument("--binary", help="velorin2html to measure instead of building one (as the installed one)")
    ap.add_argument("--package-binary",
                    help="the packaged velorin2html of the start-up rows and goals (default: the build's, "
                         "or none with --binary)")
    ap.add_argument("--pairs", type=int, default=5,
                    help="interleaved rounds of every goal's time ratio (default and least 5)")
    ap.add_argument("--no-goals", action="store_true", help="leave out the goals")
    ap.add_argument("--no-callgrind", action="store_true", help="the goals without instruction counts")
    ap.add_argument("--callgrind-max-run", type=float, default=5.0,
                    help="a run slower than this many seconds is not counted under callgrind (default 5)")
    ap.add_argument("--build-dir", default=os.path.join(ROOT, "build-bench-release"))
    ap.add_argument("--peer-dir", default=os.path.join(ROOT, "build-bench-peers"))
    ap.add_argument("--docs", default=os.path.join(ROOT, "build-bench-docs"),
                    help="folder of the generated documents (one subfolder per scale)")
    ap.add_argument("--results", default=os.path.join(ROOT, "build-bench-results"))
    ap.add_argument("--jobs", type=int, default=4, help="parallel compile jobs of the release build")
    ap.add_argument("--no-install", action="store_true", help="never run apt-get for missing peers")
    ap.add_argument("--save-outputs", metavar="DIR", help="write DIR/outputs.json: hashes of every output")
    ap.add_argument("--keep-outputs", action="store_true", help="with --save-outputs: keep the output files too")
    ap.add_argument("--compare-outputs", metavar="DIR", help="compare every output with DIR/outputs.json")
    ap.add_argument("--render", metavar="JSON", help="only print the tables of an earlier results JSON")
    args = ap.parse_args()
    if args.quick:
        args.scale = 0.1
    if args.batch is None:
        args.batch = 100 if args.quick else 1000
    if args.batch < 1:
        ap.error("--batch is at least 1")
    if args.pairs < 5:
        ap.error("--pairs is at least 5")
    args.shape_list = [s for s in args.shapes.split(",") if s]
    bad = set(args.shape_list) - set(gen_docs.SHAPES)
    if bad:
        ap.error("unknown shapes: " + ", ".join(sorted(bad)))
    args.tier_list = [t for t in args.tiers.split(",") if t]
    if set(args.tier_list) - set(gen_docs.TIERS):
        ap.error("tiers are small and large")
    args.format_list = [f for f in args.formats.split(",") if f]
    if not args.format_list or set(args.format_list) - set(FORMATS):
        ap.error("formats are html and tex")
    if args.no_timing:
        args.peers = "none"
        args.no_goals = True
    return args


def main():
    args = parse_args()
    if args.render:
        with open(args.render) as f:
            print(render(json.load(f)))
        return 0
    reference = None
    if args.compare_outputs:
        with open(os.path.join(args.compare_outputs, "outputs.json")) as f:
            reference = json.load(f)

    still_missing = install_missing(not args.no_install)
    if still_missing:
        print("missing: " + " ".join(still_missing) + " (left out)", file=sys.stderr)
    if args.binary:
        velorin, packaged = os.path.abspath(args.binary), None
    else:
        velorin, packaged = build_velorin(args.build_dir, args.jobs)
    if args.package_binary:
        packaged = os.path.abspath(args.package_binary)
    md4c = build_md4c(args.peer_dir) if args.peers != "none" else None
    peer_tools = tools_for(velorin, md4c, bool(shutil.which("cmark")), args.format_list, args.peers != "none")
    # One folder per scale, so that the quick and the full sets do not replace each other.
    args.docs_root = args.docs
    args.docs = os.path.join(args.docs, f"scale-{args.scale:g}")
    docs = gen_docs.generate(args.docs, args.shape_list, args.scale, args.seed)

    keep_dir = None
    if args.save_outputs and args.keep_outputs:
        keep_dir = os.path.join(args.save_outputs, "files")
        os.makedirs(keep_dir, exist_ok=True)
    meta = machine_meta(args, velorin)
    meta["packaged_binary"] = packaged
    rows = []
    for shape in args.shape_list:
        with_peers = args.peers == "all" or (args.peers == "typical" and shape == "typical")
        for tier in args.tier_list:
            name = f"{shape}-{tier}"
            for tool in peer_tools:
                if tool.name != "velorin2html" and not with_peers:
                    continue
                path = os.path.join(args.docs, docs[name]["files"][tool.markup])
                keep = (keep_dir, f"{name}.{tool.fmt}") if keep_dir and tool.name == "velorin2html" else ()
                row = measure(tool, path, docs[name]["bytes"][tool.markup], args, keep)
                row["doc"] = name
                rows.append(row)
                print(progress_line(row), flush=True)

    startup_docs = None
    if not args.no_startup:
        startup_docs = gen_docs.generate_startup(args.docs_root, args.batch, args.seed)
        startup_tools = list(peer_tools)
        if packaged and packaged != velorin and not args.no_timing:
            startup_tools[1:1] = [Tool("velorin2html-packaged", t.fmt, t.markup, [packaged] + t.argv[1:])
                                  for t in peer_tools if t.name == "velorin2html"]
        rows += measure_startup(startup_tools, startup_docs, args, keep_dir)

    data = {"meta": meta, "rows": rows}
    if not args.no_goals:
        data["goals"] = measure_goals(velorin, packaged, md4c, bool(shutil.which("cmark")), docs,
                                      startup_docs, rows, args)
    if startup_docs:
        docs = dict(docs)
        docs["small-20KB"] = startup_docs["single"]
        docs[f"batch-{args.batch}x20KB"] = startup_docs["batch"]
    text = render(data)
    os.makedirs(args.results, exist_ok=True)
    stamp = datetime.datetime.now(datetime.timezone.utc).strftime("%Y%m%d-%H%M%S")
    for base in (f"bench-{stamp}", "latest"):
        with open(os.path.join(args.results, base + ".json"), "w") as f:
            json.dump(data, f, indent=1)
        with open(os.path.join(args.results, base + ".md"), "w") as f:
            f.write(text)
    print()
    print(text)
    print(f"results: {os.path.join(args.results, 'latest.md')}")
    status = 0
    if args.save_outputs:
        print("output hashes saved: " + save_outputs(args.save_outputs, rows, docs))
    if reference is not None:
        problems = check_outputs(rows, docs, reference)
        compared = sum(1 for r in rows if r["tool"] == "velorin2html")
        if problems:
            print(f"outputs DIFFER from {args.compare_outputs} in {len(problems)} of {compared} conversions:")
            print("\n".join("  " + p for p in problems))
            status = 1
        else:
            print(f"outputs identical to {args.compare_outputs}: {compared} conversions "
                  "(standard output, standard error, exit status)")
    return status


def progress_line(r):
    head = f"{r['doc']:16s} {r['tool']:12s} {r['format']:5s}"
    if "timeout" in r:
        return f"{head} killed after {r['timeout']:g} s"
    return (f"{head} {r['median']:9.4f} s {fmt_rate(r['mb_per_s']):>7s} MB/s {r['peak_rss_kib'] / 1024:9.1f} MiB "
            f"({r['rss_multiple']:.2f} x input) exit {r['exit']} out {r['stdout_bytes']} B err {r['stderr_bytes']} B "
            f"({r['runs']} runs)")


if __name__ == "__main__":
    sys.exit(main())
