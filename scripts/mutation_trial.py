#!/usr/bin/env python3
"""Mutation trial: plants small faults in the sources one at a time and
checks that the tests catch them.

Each mutant of the list (scripts/mutants.txt by default) is one text
substitution in one source file. For every mutant the script applies the
substitution, rebuilds the test binaries that reach the mutated library
(a tool's only the test_tools_* binaries, io's test_io and test_tools_*,
anything else all of them) incrementally, runs them (each
binary split into parallel shards, stopping at the first failure), and puts
the file back as it was. A mutant is caught when a test fails, crashes or
runs out of time; it survives when every test passes. A mutant whose text is
not found exactly once, or whose source no longer compiles, is listed as
invalid and left out of the score.

    scripts/mutation_trial.py [--build-dir build/test] [--only 3,7-9]
                              [--binaries test_colour,test_io,test_tools_*]

A name ending in '*' stands for every test binary of the build folder that
starts so (the tool windows' tests are one binary per window).

Prints one line per mutant, then caught / survived per source folder and
the overall score. The build folder must be configured with the tests on;
the unmutated tests must pass, which the script checks first.
"""

import argparse
import os
import subprocess
import sys
import time
from collections import OrderedDict

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class Mutant:
    def __init__(self, number, path, find, replace, note):
        self.number = number
        self.path = path
        self.find = find
        self.replace = replace
        self.note = note

    @property
    def folder(self):
        return os.path.dirname(self.path)

    def binaries(self, available):
        """The test binaries whose tests reach the mutated library: a tool is
        tested only by the test_tools_* binaries, the readers and writers also
        by test_io."""
        top = self.path.split("/")[0]
        if top == "tools":
            return [b for b in available if b.startswith("test_tools")]
        if top == "io":
            return [b for b in available if b == "test_io" or b.startswith("test_tools")]
        return list(available)


def read_mutants(list_path):
    """Blocks of the form

        @ path/of/source.cpp  note text
        - text to find (one or more lines)
        + text put in its place (none: the text is deleted)

    Lines starting with '#' and blank lines between blocks are ignored."""
    mutants = []
    current = None

    def finish():
        if current is not None:
            number, path, note, finds, replaces = current
            mutants.append(Mutant(number, path, "\n".join(finds), "\n".join(replaces), note))

    with open(list_path, encoding="utf-8") as f:
        for raw in f:
            line = raw.rstrip("\n")
            if line.startswith("@ "):
                finish()
                head = line[2:].strip().split(None, 1)
                current = (len(mutants) + 1, head[0], head[1] if len(head) > 1 else "", [], [])
            elif current is not None and line.startswith("- "):
                current[3].append(line[2:])
            elif current is not None and line.startswith("+ "):
                current[4].append(line[2:])
            elif current is not None and line in ("-", "+"):
                (current[3] if line == "-" else current[4]).append("")
            elif line.strip() == "" or line.startswith("#"):
                continue
            else:
                sys.exit(f"{list_path}: cannot read the line {line!r}")
    finish()
    return mutants


def select(mutants, only):
    if not only:
        return mutants
    wanted = set()
    for part in only.split(","):
        if "-" in part:
            a, b = part.split("-")
            wanted.update(range(int(a), int(b) + 1))
        else:
            wanted.add(int(part))
    return [m for m in mutants if m.number in wanted]


def build(build_dir, binaries, jobs):
    cmd = ["cmake", "--build", build_dir, "--parallel", str(jobs), "--target"] + binaries
    return subprocess.run(cmd, cwd=ROOT, stdout=subprocess.PIPE, stderr=subprocess.STDOUT).returncode == 0


def run_tests(build_dir, binaries, shards, timeout):
    """True when every test passed; the failing binary's name otherwise."""
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", TESSARA_SOURCE_DIR=ROOT)
    for binary in binaries:
        exe = os.path.join(ROOT, build_dir, "tests", binary)
        procs = []
        for i in range(shards):
            shard_env = dict(env, GTEST_TOTAL_SHARDS=str(shards), GTEST_SHARD_INDEX=str(i))
            procs.append(subprocess.Popen([exe, "--gtest_fail_fast", "--gtest_brief=1"], cwd=ROOT, env=shard_env,
                                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        deadline = time.time() + timeout
        failed = False
        while procs:
            for p in list(procs):
                rc = p.poll()
                if rc is None:
                    continue
                procs.remove(p)
                if rc != 0:
                    failed = True
            if failed or time.time() > deadline:
                failed = True
                for p in procs:
                    p.kill()
                    p.wait()
                break
            time.sleep(0.2)
        if failed:
            return binary
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--list", default=os.path.join(ROOT, "scripts", "mutants.txt"))
    parser.add_argument("--build-dir", default="build/test")
    parser.add_argument("--binaries", default="test_colour,test_io,test_tools_*")
    parser.add_argument("--only", default="", help="mutant numbers, e.g. 1,4-6")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--shards", type=int, default=4)
    parser.add_argument("--timeout", type=int, default=600, help="seconds per test binary")
    parser.add_argument("--skip-baseline", action="store_true")
    parser.add_argument("--check", action="store_true", help="only check that every mutant's text occurs once")
    args = parser.parse_args()

    binaries = []
    for name in args.binaries.split(","):
        if name.endswith("*"):
            tests = os.path.join(args.build_dir, "tests")
            found = sorted(f for f in os.listdir(tests) if f.startswith(name[:-1])
                           and os.access(os.path.join(tests, f), os.X_OK) and os.path.isfile(os.path.join(tests, f)))
            binaries += found
        else:
            binaries.append(name)
    mutants = select(read_mutants(args.list), args.only)
    if args.check:
        bad = 0
        for m in mutants:
            with open(os.path.join(ROOT, m.path), encoding="utf-8") as f:
                count = f.read().count(m.find)
            if count != 1:
                bad += 1
                print(f"{m.number:3} {m.path}: the text occurs {count} times")
        print(f"{len(mutants)} mutants, {bad} not usable")
        return 1 if bad else 0

    if not args.skip_baseline:
        if not build(args.build_dir, binaries, args.jobs):
            sys.exit("the unmutated sources do not build")
        result = run_tests(args.build_dir, binaries, args.shards, args.timeout)
        if result is not True:
            sys.exit(f"the unmutated tests fail ({result}): fix them first")

    per_folder = OrderedDict()
    survivors = []
    for m in mutants:
        source = os.path.join(ROOT, m.path)
        with open(source, encoding="utf-8") as f:
            original = f.read()
        count = original.count(m.find)
        if count != 1:
            print(f"{m.number:3} invalid  {m.path}: the text occurs {count} times  {m.note}", flush=True)
            continue
        started = time.time()
        try:
            with open(source, "w", encoding="utf-8") as f:
                f.write(original.replace(m.find, m.replace))
            wanted = m.binaries(binaries)
            if not build(args.build_dir, wanted, args.jobs):
                print(f"{m.number:3} invalid  {m.path}: does not compile  {m.note}", flush=True)
                continue
            result = run_tests(args.build_dir, wanted, args.shards, args.timeout)
        finally:
            with open(source, "w", encoding="utf-8") as f:
                f.write(original)
        caught = result is not True
        entry = per_folder.setdefault(m.folder, [0, 0])
        entry[0 if caught else 1] += 1
        verdict = f"caught by {result}" if caught else "SURVIVED"
        print(f"{m.number:3} {verdict:22} {m.path}  {m.note}  ({time.time() - started:.0f} s)", flush=True)
        if not caught:
            survivors.append(m)

    # Leave the build matching the restored sources.
    build(args.build_dir, binaries, args.jobs)

    print()
    print(f"{'folder':28} caught survived")
    total_caught = total = 0
    for folder, (caught, survived) in per_folder.items():
        print(f"{folder:28} {caught:6} {survived:8}")
        total_caught += caught
        total += caught + survived
    if total:
        print(f"score: {total_caught} of {total} caught ({100.0 * total_caught / total:.0f} %)")
    if survivors:
        print("survivors: " + ", ".join(str(m.number) for m in survivors))
    return 0


if __name__ == "__main__":
    sys.exit(main())
