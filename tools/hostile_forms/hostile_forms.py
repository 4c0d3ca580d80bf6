#!/usr/bin/env python3
"""Hostile forms: seeded forms whose handlers end what they can and touch
it afterwards, run through ze_formrun headless with replayed input.

  generate SEED DIR         writes the form set of SEED into DIR
  ci                        runs the seeds of a file; fails on any failure
  run                       runs fresh seeds, several at once, for as long as
                            asked, and keeps every failing form reduced
  reduce CASE               reduces a kept case (a folder with model.json) again

Every run has a time bound and is killed past it: a hang is a failure.
Python standard library only."""

import argparse
import concurrent.futures
import os
import random
import re
import shutil
import sys
import tempfile
import threading
import time

# The modules beside this file are imported without leaving compiled files
# in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import grammar  # noqa: E402
import reduce as reducer  # noqa: E402
import render  # noqa: E402
import runner  # noqa: E402


def run_model(model, folder, args):
    shutil.rmtree(folder, ignore_errors=True)
    render.write(model, folder)
    return runner.run(folder, args.runner, args.library_dir, args.timeout)


def report_text(outcome, seed):
    return (f"seed {seed}\nsignature: {outcome.signature}\n\n--- standard output\n{outcome.stdout}\n"
            f"--- standard error\n{outcome.stderr}")


def keep_case(model, outcome, folder):
    """Writes the reduced case and its report into folder."""
    shutil.rmtree(folder, ignore_errors=True)
    render.write(model, folder)
    with open(os.path.join(folder, "report.txt"), "w", encoding="utf-8") as out:
        out.write(report_text(outcome, model["seed"]))


def slug(signature):
    return re.sub(r"[^A-Za-z0-9_.-]+", "_", signature)[:80].strip("_") or "failure"


def reduce_case(model, outcome, args, work):
    """The model reduced while it fails with outcome's signature, and the
    outcome of its last failing run."""
    last = {"outcome": outcome}
    attempt = [0]

    def still_fails(candidate):
        attempt[0] += 1
        folder = os.path.join(work, f"reduce-{attempt[0] % 2}")
        for _ in range(args.repeat):
            result = run_model(candidate, folder, args)
            if result.signature == outcome.signature:
                last["outcome"] = result
                return True
        return False

    reduced, tried = reducer.reduce(model, still_fails, args.reduce_budget)
    return reduced, last["outcome"], tried


def command_generate(args):
    render.write(grammar.generate(args.seed), args.folder)
    return 0


def command_ci(args):
    with open(args.seeds_file, encoding="utf-8") as lines:
        seeds = [int(word) for line in lines for word in line.split("#")[0].split()]
    work = tempfile.mkdtemp(prefix="hostile-forms-")
    failures = []

    def one(seed):
        outcome = run_model(grammar.generate(seed), os.path.join(work, f"seed-{seed}"), args)
        if not outcome.failed:
            shutil.rmtree(os.path.join(work, f"seed-{seed}"), ignore_errors=True)
        return seed, outcome

    try:
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            for seed, outcome in pool.map(one, seeds):
                print(f"seed {seed}: {outcome.signature or 'ok'}", flush=True)
                if outcome.failed:
                    failures.append((seed, outcome))
        for seed, outcome in failures:
            print(f"\n==== seed {seed} failed: {outcome.signature}\n{outcome.stderr[-6000:]}")
            print(f"(write it out with: {sys.argv[0]} generate {seed} DIR)")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"{len(seeds) - len(failures)} of {len(seeds)} seeds ran clean")
    return 1 if failures else 0


def command_run(args):
    os.makedirs(args.out, exist_ok=True)
    work = tempfile.mkdtemp(prefix="hostile-forms-")
    deadline = time.monotonic() + args.duration
    seeds = iter(range(args.first_seed, sys.maxsize)) if args.first_seed is not None else None
    lock = threading.Lock()
    found = {}
    counts = {"runs": 0, "failed": 0}

    def next_seed():
        with lock:
            return next(seeds) if seeds is not None else random.SystemRandom().randrange(1 << 62)

    def worker(index):
        folder = os.path.join(work, f"job-{index}")
        while time.monotonic() < deadline:
            seed = next_seed()
            model = grammar.generate(seed)
            outcome = run_model(model, os.path.join(folder, "run"), args)
            with lock:
                counts["runs"] += 1
                if outcome.failed:
                    counts["failed"] += 1
                    known = outcome.signature in found
                    found.setdefault(outcome.signature, []).append(seed)
            print(f"seed {seed}: {outcome.signature or 'ok'}", flush=True)
            if not outcome.failed:
                continue
            case = os.path.join(args.out, slug(outcome.signature), f"seed-{seed}")
            if known and not args.reduce_all:
                keep_case(model, outcome, case)
                continue
            reduced, last, tried = reduce_case(model, outcome, args, folder)
            keep_case(reduced, last, case)
            print(f"seed {seed}: kept in {case}, {reducer.size(model)} -> {reducer.size(reduced)} parts after "
                  f"{tried} runs", flush=True)

    try:
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            list(pool.map(worker, range(args.jobs)))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"\n{counts['runs']} runs, {counts['failed']} failed")
    for signature, failing in sorted(found.items()):
        print(f"  {len(failing):4d}  {signature}  (seeds {', '.join(map(str, failing[:8]))})")
    return 1 if found else 0


def command_reduce(args):
    import json
    with open(os.path.join(args.case, "model.json"), encoding="utf-8") as source:
        model = json.load(source)
    work = tempfile.mkdtemp(prefix="hostile-forms-")
    try:
        outcome = run_model(model, os.path.join(work, "first"), args)
        if not outcome.failed:
            print("the case runs clean now")
            return 0
        reduced, last, tried = reduce_case(model, outcome, args, work)
        keep_case(reduced, last, args.case)
        print(f"{outcome.signature}: {reducer.size(model)} -> {reducer.size(reduced)} parts after {tried} runs")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 1


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)

    generate = commands.add_parser("generate", help="write the form set of a seed")
    generate.add_argument("seed", type=int)
    generate.add_argument("folder")
    generate.set_defaults(handler=command_generate)

    def running(sub):
        sub.add_argument("--runner", required=True, help="the ze_formrun program")
        sub.add_argument("--library-dir", required=True, help="the folder of the component plug-ins")
        sub.add_argument("--timeout", type=float, default=60, help="seconds a run may take before it counts as hung")
        sub.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
        sub.add_argument("--repeat", type=int, default=1,
                         help="runs of a reduction step of which one must fail the same way (for failures that come "
                              "now and then)")
        sub.add_argument("--reduce-budget", type=int, default=150, help="most runs spent reducing one failure")

    ci = commands.add_parser("ci", help="run the seeds of a file; fail on any failure")
    running(ci)
    ci.add_argument("--seeds-file", required=True)
    ci.set_defaults(handler=command_ci)

    run = commands.add_parser("run", help="run fresh seeds for a while and keep every failure reduced")
    running(run)
    run.add_argument("--duration", type=float, default=600, help="seconds to go on starting seeds")
    run.add_argument("--out", default="hostile-forms-findings", help="where the reduced failures are kept")
    run.add_argument("--first-seed", type=int, help="count seeds up from here instead of drawing them")
    run.add_argument("--reduce-all", action="store_true", help="reduce every failure, not one per signature")
    run.set_defaults(handler=command_run)

    again = commands.add_parser("reduce", help="reduce a kept case again")
    running(again)
    again.add_argument("case")
    again.set_defaults(handler=command_reduce)

    args = parser.parse_args()
    # Runs start inside the forms' folders.
    for name in ("runner", "library_dir"):
        if getattr(args, name, None):
            setattr(args, name, os.path.abspath(getattr(args, name)))
    return args.handler(args)


if __name__ == "__main__":
    sys.exit(main())
