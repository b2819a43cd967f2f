#!/usr/bin/env python3
"""Seeded generator of the benchmark documents, each written in Velorin and in Markdown.

    python3 bench/gen_docs.py --out DIR [--scale 0.1] [--shapes para,refs] [--seed 1]

Every shape comes in two tiers, "large" and "small" (one tenth of it), so that the
growth of time and memory with the input can be read off one run:

  shape     large tier                                   small tier
  typical   a 50 MB article (headings, paragraphs,       5 MB
            lists, code, quotations, bibliography)
  para      one paragraph of 1,000,000 lines             100,000 lines
  list      one list item with 100,000 continuation      10,000 lines
            lines (every fifth one tab-indented)
  refs      20,000 references cited 200,000 times        2,000 cited 20,000 times
  line      one paragraph made of a single 20 MB line    2 MB
  headings  100,000 headings of depth 1 to 3             10,000
  verbatim  five verbatim blocks of 10 MB each           five of 1 MB
  collide   1,700,000 "[]" entries, then 550,000         170,000 and 55,000 (1 MB)
            citations of a missing key that shares
            their bucket under the old key index
  markers   five paragraphs of one 10 MB line each,       five lines of 1 MB
            full of markers that pair with nothing and
            brackets that cite nothing

--scale multiplies every count and size (0.1 gives the quick set: 5 MB and 0.5 MB
typical documents, and so on).  The typical article comes from the shared
same-content generator gen_equiv.py (given with --equiv); the other shapes are
written here.  DIR receives SHAPE-TIER.vel and SHAPE-TIER.md for every document,
and docs.json, the manifest the runner reads (parameters, sizes, SHA-256 of each
file).  A document already in the manifest with the same parameters is kept.

The Markdown twin carries the same text for the peer converters: *it* and **bold**
for /it/ and *bold*, "## " to "#### " for ". " to "... ", fenced code for '~'
blocks, "[key][]" citations with "[key]: #key" definitions and an ordered list for
the bibliography, and two-space indented continuation lines in the list item.
"""
import argparse
import hashlib
import json
import os
import random
import subprocess
import sys

GENERATOR_VERSION = 1
HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_EQUIV = "/work/shared/bench/gen_equiv.py"

# Counts of the large tier; the small tier is a tenth of each.
LARGE = {
    "typical": {"bytes": 50_000_000},
    "para": {"lines": 1_000_000},
    "list": {"continuations": 100_000},
    "refs": {"references": 20_000, "citations": 200_000},
    "line": {"bytes": 20_000_000},
    "headings": {"headings": 100_000},
    "verbatim": {"blocks": 5, "block_bytes": 10_000_000},
    "collide": {"entries": 1_700_000, "citations": 550_000},
    "markers": {"bytes": 50_000_000, "lines": 5},
}
SHAPES = tuple(LARGE)
TIERS = {"large": 1.0, "small": 0.1}
# The number of verbatim blocks and of marker lines stays five: their size scales.
# Named with their shape, since the paragraph's "lines" do scale.
UNSCALED = {("verbatim", "blocks"), ("markers", "lines")}

VOCAB = """
able about above across action active actual added adjust after again against agent
align allow almost alone along already also alter always among amount angle answer
apply approach area argue around array aside assume attach attempt author avoid aware
balance band base basic batch bear before begin behind below benefit better between
beyond block board body bound branch brief bring broad buffer build bundle burden cache
call capture careful carry case catch cause center chain change channel check choice
claim class clear close cluster code collect column common compare compile complete
compose concept concern confirm connect consider constant contain context control
convert copy core correct count cover create current cycle damage data debate decide
declare default define degree delay deliver demand depend derive design detail detect
develop device differ direct discover display divide domain double draft drive early
edge effect effort either element enable encode engine enough ensure entire entry equal
error event exact example exist expand expect explain export extend extra factor
failure feature field figure filter final finish first fixed follow force format
forward frame function gather general given global govern graph group growth guard
guide handle happen header heavy height hidden hold ideal ignore image impact import
improve include index inner input insert inside instead intend interest internal issue
item join journal keep kernel label large later layer layout leave length level limit
linear listen little local logic lower machine main major manage manner margin master
match matter measure medium member memory merge method middle minor model modest module
moment motion multiple narrow native nature needed network neutral normal notice number
object obtain offer office often only open option order origin other outer output owner
packet page panel parse partial pattern period permit phase place plain point policy
portion power prefer present press prime print prior process produce profile program
proper protect prove public purpose query quick quiet range rather reach read ready
reason record reduce refer region regular relate release remain remote render repeat
reply report request require reserve resolve result return review rough route rule
sample scale scheme scope screen search second section select sense series serve
setting shape share shift short signal simple single size slight slow small solid
source space special split stable stage standard state static steady step store stream
strong structure subject submit suggest supply support surface switch symbol system
table target task term test text theory thread through token total trace track transfer
tree trigger type under unique unit update upper usage useful valid value variable
vector verify version view visible volume weight whole width window within word worker
write yield zone
""".split()
SURNAMES = """Abbott Baker Carver Dalton Ellis Foster Garner Hughes Irving Jensen Keller
Lambert Morgan Nolan Osborne Porter Quinn Russell Sawyer Turner""".split()
IDENTS = [w for w in VOCAB if len(w) <= 7]

# Inline markers of the neutral prose text; each markup replaces them with its own.
IT_O, IT_C, BO_O, BO_C = "\x01", "\x02", "\x03", "\x04"
MARKUP = {
    "vel": str.maketrans({IT_O: "/", IT_C: "/", BO_O: "*", BO_C: "*"}),
    "md": str.maketrans({IT_O: "*", IT_C: "*", BO_O: "**", BO_C: "**"}),
}
POOL = 8192


def tier_params(shape, tier, scale):
    factor = TIERS[tier] * scale
    return {k: v if (shape, k) in UNSCALED else max(1, int(round(v * factor)))
            for k, v in LARGE[shape].items()}


class Prose:
    """Pools of seeded neutral prose lines, code lines and heading texts."""

    def __init__(self, seed):
        self.rng = random.Random(seed)
        self.lines = [self._prose_line() for _ in range(POOL)]
        self.code = [self._code_line() for _ in range(POOL)]
        self.heads = [self._cap_words(self.rng.randint(2, 5)) for _ in range(POOL)]

    def _cap_words(self, n):
        return " ".join(w.capitalize() for w in self.rng.choices(VOCAB, k=n))

    def _prose_line(self):
        """60 to 80 characters of words, starting with a capitalised word (so that no
        block rule of either markup fires on it), with some italic and bold words."""
        rng = self.rng
        words = rng.choices(VOCAB, k=rng.randint(9, 12))
        out = [words[0].capitalize()]
        for w in words[1:]:
            r = rng.random()
            if r < 0.05:
                w = IT_O + w + IT_C
            elif r < 0.08:
                w = BO_O + w + BO_C
            elif r < 0.12:
                w += ","
            out.append(w)
        return " ".join(out)

    def _code_line(self):
        rng = self.rng
        ind = " " * (4 * rng.randint(0, 2))
        a, b, c, f = (rng.choice(IDENTS) for _ in range(4))
        k = rng.randint(0, 5)
        if k == 0:
            return f"{ind}{a}_{b} = {f}({c}, {b});"
        if k == 1:
            return f"{ind}if ({a} < {b} && {c} != 0) {{"
        if k == 2:
            return f"{ind}return {a} + {b} * {rng.randint(2, 99)};"
        if k == 3:
            return f"{ind}}}"
        if k == 4:
            return f"{ind}for (i = 0; i < {rng.randint(2, 999)}; i++) {{"
        return f"{ind}{f}_{a}({b}, \"{c}\");"

    def pick(self, pool):
        return pool[self.rng.randrange(POOL)]


class Twin:
    """Writes one document in both markups, buffering the text in large chunks."""

    def __init__(self, base):
        self.paths = {fmt: base + "." + fmt for fmt in ("vel", "md")}
        self.files = {fmt: open(p, "w", encoding="ascii", newline="\n") for fmt, p in self.paths.items()}
        self.parts = {fmt: [] for fmt in self.files}
        self.pending = 0

    def write(self, vel, md):
        self.parts["vel"].append(vel)
        self.parts["md"].append(md)
        self.pending += 1
        if self.pending >= 16384:
            self.flush()

    def prose(self, neutral, suffix="\n", md_prefix=""):
        self.write(neutral.translate(MARKUP["vel"]) + suffix,
                   md_prefix + neutral.translate(MARKUP["md"]) + suffix)

    def flush(self):
        for fmt, f in self.files.items():
            f.write("".join(self.parts[fmt]))
            self.parts[fmt].clear()
        self.pending = 0

    def close(self):
        self.flush()
        for f in self.files.values():
            f.close()


def write_title(doc, text):
    doc.write(f"-{text}\n\n", f"# {text}\n\n")


def gen_para(doc, p, prose):
    write_title(doc, "One Long Paragraph")
    for _ in range(p["lines"]):
        doc.prose(prose.pick(prose.lines))
    doc.write("\n", "\n")


def gen_list(doc, p, prose):
    write_title(doc, "One Long List Item")
    doc.write("o ", "- ")
    doc.prose(prose.pick(prose.lines))
    for i in range(p["continuations"]):
        line = prose.pick(prose.lines)
        if i % 5 == 4:
            doc.write("\t", "  ")
            doc.prose(line)
        else:
            doc.prose(line, md_prefix="  ")
    doc.write("\n", "\n")


def gen_refs(doc, p, prose):
    rng = prose.rng
    nrefs, ncites = p["references"], p["citations"]
    write_title(doc, "Many Citations")
    for i in range(ncites):
        words = prose.pick(prose.lines).split(" ")
        at = rng.randint(1, len(words))
        key = f"ref{rng.randint(1, nrefs)}"
        vel = " ".join(words[:at] + [f"[{key}]"] + words[at:])
        md = " ".join(words[:at] + [f"[{key}][]"] + words[at:])
        doc.write(vel.translate(MARKUP["vel"]) + "\n", md.translate(MARKUP["md"]) + "\n")
        if i % 5 == 4:
            doc.write("\n", "\n")
    doc.write("\n", "\n")
    entries = []
    for k in range(1, nrefs + 1):
        title = " ".join(rng.choices(VOCAB, k=rng.randint(4, 9))).capitalize()
        venue = " ".join(w.capitalize() for w in rng.choices(VOCAB, k=rng.randint(2, 4)))
        entries.append((f"ref{k}", f"{rng.choice(SURNAMES)}, {rng.choice('ABCDEFGHJKLMNPRSTW')}. "
                                   f"{title}. {venue}, {rng.randint(1960, 2025)}."))
    for k, (key, text) in enumerate(entries, 1):
        doc.write(f"[{key}] {text}\n\n", f"{k}. {text}\n")
    doc.write("", "\n" + "".join(f"[{key}]: #{key}\n" for key, _ in entries))


def gen_line(doc, p, prose):
    write_title(doc, "One Long Line")
    size = 0
    while size < p["bytes"]:
        neutral = prose.pick(prose.lines) + " "
        doc.prose(neutral, suffix="")
        size += len(neutral.translate(MARKUP["vel"]))
    doc.write("\n\n", "\n\n")


def gen_headings(doc, p, prose):
    rng = prose.rng
    write_title(doc, "Many Headings")
    depth = 0
    for _ in range(p["headings"]):
        depth = 1 if depth == 0 else rng.randint(1, min(3, depth + 1))
        text = prose.pick(prose.heads)
        doc.write("." * depth + " " + text + "\n\n", "#" * (depth + 1) + " " + text + "\n\n")


def gen_verbatim(doc, p, prose):
    write_title(doc, "Large Verbatim Blocks")
    for b in range(1, p["blocks"] + 1):
        doc.prose(f"Listing {b} follows.", suffix="\n\n")
        doc.write("~\n", "```\n")
        size = 0
        while size < p["block_bytes"]:
            line = prose.pick(prose.code) + "\n"
            doc.write(line, line)
            size += len(line)
        doc.write("~\n\n", "```\n\n")


# The key index of the dictionaries as it stood before its hash was keyed:
# FNV-1a over the key's bytes, the bucket its low bits, the table the smallest
# power of two (at least 16) that holds every entry.
FNV_OFFSET, FNV_PRIME, U64 = 14695981039346656037, 1099511628211, (1 << 64) - 1
KEY_CHARS = b"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"


def fnv1a(data, hash_=FNV_OFFSET):
    for byte in data:
        hash_ = ((hash_ ^ byte) * FNV_PRIME) & U64
    return hash_


def old_bucket_count(entries):
    count = 16
    while count < entries:
        count *= 2
    return count


def colliding_key(entries):
    """The first key (in a fixed order of short alphanumeric names) that is not
    the empty key and that the old index puts in the bucket of the empty key,
    where the `entries` "[]" entries chain: found by brute force."""
    mask = old_bucket_count(entries) - 1
    target = fnv1a(b"") & mask
    for n in range(1, 1 << 40):
        prefix = b"c" + format(n, "x").encode()
        start = fnv1a(prefix)
        for c in KEY_CHARS:
            if ((start ^ c) * FNV_PRIME) & mask == target:
                return (prefix + bytes([c])).decode()
    raise AssertionError("no colliding key")


def gen_collide(doc, p, prose):
    """Every "[]" line of one bibliography run is an entry with the empty key,
    so all of them chain in one bucket; each citation of the missing key
    walked that whole chain under the old fixed hash."""
    key = colliding_key(p["entries"])
    write_title(doc, "Colliding Citations")
    doc.write("[]\n" * p["entries"] + "\n", "1.\n" * p["entries"] + "\n")
    per_line = 5
    for done in range(0, p["citations"], per_line):
        n = min(per_line, p["citations"] - done)
        doc.write(" ".join(["see", f"[{key}]"] * n) + "\n", " ".join(["see", f"[{key}][]"] * n) + "\n")
        if done // per_line % 5 == 4:
            doc.write("\n", "\n")
    doc.write("\n", "\n")


# The words of the marker lines: openers that nothing closes, closers of an
# emphasis that another one holds, markers between letters, brackets whose
# group holds a blank or a key that names no entry, and brackets with no
# closing bracket before the end of the line, where one "]" closes every
# group still waiting. A citation of an entry now and then.
MARKER_WORDS = ("*{w}", "/{w}", "_{w}", "{w}*{w}", "{w}/{w}", "*{w} /{w}* {w}/", "[{w},", "[{w}",
                "[{w} {w}", "({w}", "\"_{w}", "{w}")
MARKER_ENTRIES = 20


def gen_markers(doc, p, prose):
    """Each line is one paragraph whose conversion must not start over at its
    unmatched markers nor search anew from each of its brackets: a line ten
    times longer must take about ten times as long."""
    rng = prose.rng
    write_title(doc, "Unmatched Markers and Brackets")
    per_line = p["bytes"] // p["lines"]
    for _ in range(p["lines"]):
        parts, size = ["Markers"], len("Markers")
        while size < per_line:
            if rng.random() < 0.001:
                word = f"[ref{rng.randint(1, MARKER_ENTRIES)}]"
            else:
                word = rng.choice(MARKER_WORDS).format(w=rng.choice(IDENTS))
            parts.append(word)
            size += len(word) + 1
        line = " ".join(parts) + " end]\n\n"
        doc.write(line, line)
    for k in range(1, MARKER_ENTRIES + 1):
        doc.write(f"[ref{k}] Entry {k}.\n\n", f"{k}. Entry {k}.\n")


def gen_typical(base, p, seed, equiv):
    out, name = os.path.dirname(base), os.path.basename(base)
    subprocess.run([sys.executable, equiv, "--size", str(p["bytes"]), "--seed", str(seed),
                    "--out", out, "--name", name], check=True, stdout=subprocess.DEVNULL)
    for ext in ("t2t", "adoc", "sizes"):  # only the Velorin and Markdown versions are used
        try:
            os.remove(f"{base}.{ext}")
        except FileNotFoundError:
            pass


WRITERS = {"para": gen_para, "list": gen_list, "refs": gen_refs, "line": gen_line,
           "headings": gen_headings, "verbatim": gen_verbatim, "collide": gen_collide,
           "markers": gen_markers}


def sha256(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for chunk in iter(lambda: f.read(1 << 20), b""):
            h.update(chunk)
    return h.hexdigest()


def load_manifest(out):
    try:
        with open(os.path.join(out, "docs.json")) as f:
            return json.load(f)
    except (FileNotFoundError, json.JSONDecodeError):
        return {"docs": {}}


def is_current(entry, wanted, out):
    return (entry is not None and entry.get("recipe") == wanted
            and all(os.path.exists(os.path.join(out, entry["files"][fmt])) for fmt in ("vel", "md")))


def generate(out, shapes=SHAPES, scale=1.0, seed=1, equiv=DEFAULT_EQUIV, log=sys.stderr):
    """Writes every missing or outdated document; returns the manifest entries of the
    requested ones, keyed by "SHAPE-TIER"."""
    os.makedirs(out, exist_ok=True)
    manifest = load_manifest(out)
    chosen = {}
    for shape in shapes:
        for tier in TIERS:
            name = f"{shape}-{tier}"
            params = tier_params(shape, tier, scale)
            recipe = {"version": GENERATOR_VERSION, "shape": shape, "tier": tier, "seed": seed,
                      "params": params}
            entry = manifest["docs"].get(name)
            if not is_current(entry, recipe, out):
                print(f"generating {name} {params}", file=log, flush=True)
                base = os.path.join(out, name)
                if shape == "typical":
                    gen_typical(base, params, seed, equiv)
                else:
                    doc = Twin(base)
                    prose = Prose(seed * 1000 + SHAPES.index(shape))
                    WRITERS[shape](doc, params, prose)
                    doc.close()
                files = {fmt: f"{name}.{fmt}" for fmt in ("vel", "md")}
                entry = {"recipe": recipe, "files": files,
                         "bytes": {fmt: os.path.getsize(os.path.join(out, f)) for fmt, f in files.items()},
                         "sha256": {fmt: sha256(os.path.join(out, f)) for fmt, f in files.items()}}
                manifest["docs"][name] = entry
                with open(os.path.join(out, "docs.json"), "w") as f:
                    json.dump(manifest, f, indent=1)
            chosen[name] = entry
    return chosen


STARTUP_VERSION = 1
STARTUP_BYTES = 20_000


def generate_startup(out, count, seed=1, equiv=DEFAULT_EQUIV, log=sys.stderr):
    """The start-up documents: one typical article of 20 KB and a batch of `count`
    such articles of other seeds, each in Velorin and Markdown, under out/startup/.
    Returns {"single": entry, "batch": entry}; a batch entry's "files" name the list
    files (one document path a line) of each markup. Kept when already generated with
    the same parameters."""
    folder = os.path.join(out, "startup")
    os.makedirs(folder, exist_ok=True)
    manifest_path = os.path.join(folder, "startup.json")
    recipe = {"version": STARTUP_VERSION, "bytes": STARTUP_BYTES, "count": count, "seed": seed}
    try:
        with open(manifest_path) as f:
            manifest = json.load(f)
    except (FileNotFoundError, json.JSONDecodeError):
        manifest = {}
    if manifest.get("recipe") == recipe and all(
            os.path.exists(os.path.join(folder, f))
            for entry in manifest["docs"].values() for f in entry["files"].values()):
        return manifest["docs"]
    print(f"generating the start-up documents: 1 + {count} of {STARTUP_BYTES} bytes", file=log, flush=True)
    # One interpreter for all of them: the generator's own start-up would cost more
    # than the writing.
    script = ("import contextlib, io, sys\n"
              "equiv, folder, size, seed, count = sys.argv[1:6]\n"
              "sys.path.insert(0, equiv)\n"
              "import gen_equiv\n"
              "names = ['single'] + ['batch-%04d' % i for i in range(1, int(count) + 1)]\n"
              "for i, name in enumerate(names):\n"
              "    sys.argv = ['gen_equiv', '--size', size, '--seed', str(int(seed) + i),\n"
              "                '--out', folder, '--name', name]\n"
              "    with contextlib.redirect_stdout(io.StringIO()), contextlib.redirect_stderr(io.StringIO()):\n"
              "        gen_equiv.main()\n")
    names = ["single"] + [f"batch-{i:04d}" for i in range(1, count + 1)]
    argv = [sys.executable, "-c", script, os.path.dirname(os.path.abspath(equiv)), folder,
            str(STARTUP_BYTES), str(seed), str(count)]
    subprocess.run(argv, check=True)
    for name in names:
        for ext in ("t2t", "adoc", "sizes"):
            try:
                os.remove(os.path.join(folder, f"{name}.{ext}"))
            except FileNotFoundError:
                pass
    docs = {"single": {"files": {fmt: f"single.{fmt}" for fmt in ("vel", "md")}}}
    batch = {"files": {}, "bytes": {}, "sha256": {}}
    for fmt in ("vel", "md"):
        paths = [os.path.join(folder, f"{name}.{fmt}") for name in names[1:]]
        list_name = f"batch-{fmt}.txt"
        with open(os.path.join(folder, list_name), "w") as f:
            f.write("".join(p + "\n" for p in paths))
        batch["files"][fmt] = list_name
        batch["bytes"][fmt] = sum(os.path.getsize(p) for p in paths)
        batch["sha256"][fmt] = hashlib.sha256("".join(sha256(p) for p in paths).encode()).hexdigest()
    single = docs["single"]
    single["bytes"] = {fmt: os.path.getsize(os.path.join(folder, f)) for fmt, f in single["files"].items()}
    single["sha256"] = {fmt: sha256(os.path.join(folder, f)) for fmt, f in single["files"].items()}
    docs["batch"] = batch
    with open(manifest_path, "w") as f:
        json.dump({"recipe": recipe, "docs": docs}, f, indent=1)
    return docs


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", required=True, help="folder of the documents and of docs.json")
    ap.add_argument("--scale", type=float, default=1.0, help="factor on every count and size (default 1)")
    ap.add_argument("--quick", action="store_true", help="the same as --scale 0.1")
    ap.add_argument("--shapes", default=",".join(SHAPES), help="comma-separated subset of: " + ", ".join(SHAPES))
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--equiv", default=DEFAULT_EQUIV, help="path of gen_equiv.py (typical documents)")
    args = ap.parse_args()
    shapes = [s for s in args.shapes.split(",") if s]
    unknown = set(shapes) - set(SHAPES)
    if unknown:
        ap.error("unknown shapes: " + ", ".join(sorted(unknown)))
    docs = generate(args.out, shapes, 0.1 if args.quick else args.scale, args.seed, args.equiv)
    for name, e in docs.items():
        print(f"{name:18s} {e['bytes']['vel']:>12,d} B Velorin  {e['bytes']['md']:>12,d} B Markdown")


if __name__ == "__main__":
    main()
