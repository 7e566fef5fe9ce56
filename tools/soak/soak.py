#!/usr/bin/env python3
"""Seeded random-input soak: whole headless runs of the game fed random fingers, pauses,
network switches, clock jumps and match ends. A seed fails when the program exits with
anything but 0, or prints a sanitizer report, a strict failure or an error line.

  soak.py --program build/ci-sanitize/app/botchase --seeds 50 --seconds 60 --jobs 8
  soak.py --program ... --first 3263 --seeds 1        # replay one seed

The input of a seed is the same on every run, so a failing seed is a repeatable case."""
import argparse
import concurrent.futures
import json
import os
import random
import subprocess
import sys
import tempfile

WIDTH, HEIGHT = 1280, 720
# Lines that fail a seed. Warnings are play as usual; errors are what the game promises not to print.
FAILURES = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "strict run failed",
            "[error]", "[critical]")


def steps_for(seed, seconds):
    """The injected input of one seed: a JSON list of script steps."""
    rng = random.Random(seed)
    # Consent, then Play once the lobby is up: every seed plays at least one match.
    steps = [{"at": 0.5, "tap": "PopupGDPR/BtnAgree"}, {"at": 6.5, "tap": "UiController/UiMainLobby/BtnPlay"}]
    t = 7.0
    down = {}
    next_play = t + rng.uniform(8, 20)
    while t < seconds - 0.5:
        t += rng.uniform(0.02, 0.6)
        kind = rng.random()
        if t >= next_play:
            # A press where the lobby's Play button sits (lower from displayed level 3), now and
            # then, so that matches happen.
            next_play = t + rng.uniform(8, 20)
            for y in (230, 150):
                steps.append({"at": round(t, 3), "touch": "down", "x": 640, "y": y, "finger": 4})
                steps.append({"at": round(t + 0.1, 3), "touch": "up", "x": 640, "y": y, "finger": 4})
                t += 0.2
        elif kind < 0.75:
            finger = rng.randrange(3)
            x, y = rng.uniform(0, WIDTH), rng.uniform(0, HEIGHT)
            if finger in down and rng.random() < 0.6:
                steps.append({"at": round(t, 3), "touch": "move", "x": x, "y": y, "finger": finger})
            elif finger in down:
                steps.append({"at": round(t, 3), "touch": "up", "x": x, "y": y, "finger": finger})
                del down[finger]
            else:
                steps.append({"at": round(t, 3), "touch": "down", "x": x, "y": y, "finger": finger})
                down[finger] = True
        elif kind < 0.82:
            steps.append({"at": round(t, 3), "app": "pause"})
            t += rng.uniform(0.05, 1.0)
            steps.append({"at": round(t, 3), "app": "resume"})
        elif kind < 0.88:
            steps.append({"at": round(t, 3), "network": rng.random() < 0.7})
        elif kind < 0.92:
            steps.append({"at": round(t, 3), "clock": rng.choice([60, 3600, 86400, 7 * 86400])})
        elif kind < 0.95:
            steps.append({"at": round(t, 3), "match": rng.choice(["win", "lose"])})
    for finger in down:
        steps.append({"at": round(seconds - 0.4, 3), "touch": "up", "x": 1, "y": 1, "finger": finger})
    return steps


def record_for(seed):
    """The saved level record a seed starts from: a new player, a normal level shown as some
    displayed level, or the bonus level, so that every level gets played."""
    rng = random.Random(seed * 7919 + 1)
    kind = rng.random()
    if kind < 0.15:
        return None
    if kind < 0.25:
        level, track, shown = 1, 0, rng.randint(2, 12)
    else:
        level, track, shown = rng.randint(1, 9), 2, rng.randint(1, 12)
    return json.dumps({"level": level, "levelType": track, "levelCountToBonus": 5, "bonusStepInterstitialIndex": 0,
                       "bonusLevelIndex": 0, "displayLevel": shown, "isKeyCollected": False}, separators=(",", ":"))


def run_seed(program, content, seed, seconds):
    with tempfile.TemporaryDirectory(prefix="botchase-soak-") as folder:
        script = os.path.join(folder, "script.json")
        with open(script, "w") as f:
            json.dump(steps_for(seed, seconds), f)
        cmd = [program, "--headless", "--seed", str(seed), "--seconds", str(seconds), "--script", script,
               "--data", os.path.join(folder, "data"), "--log", "warning", "--strict"]
        if content:
            cmd += ["--content", content]
        record = record_for(seed)
        if record:
            cmd += ["--prefs-set", "DataLevel=str:" + record]
        env = dict(os.environ, ASAN_OPTIONS="detect_leaks=1", UBSAN_OPTIONS="print_stacktrace=1")
        p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=env)
        # The script's own notes ("no match to end") are about the input, not the game.
        bad = [l for l in p.stdout.splitlines()
               if any(m in l for m in FAILURES) and not l.startswith("[error] script:")]
        # A tap on a path that a popup covers ends the script, as it would a person's tap: not a fault.
        covered = "script failed:" in p.stdout and "is covered by" in p.stdout
        ok = (p.returncode == 0 or (p.returncode == 1 and covered and not bad)) and not bad
        return seed, ok, p.returncode, p.stdout


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--program", required=True)
    ap.add_argument("--content", default="")
    ap.add_argument("--seeds", type=int, default=50)
    ap.add_argument("--first", type=int, default=1)
    ap.add_argument("--seconds", type=float, default=60)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    a = ap.parse_args()
    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
        runs = [pool.submit(run_seed, a.program, a.content, s, a.seconds) for s in range(a.first, a.first + a.seeds)]
        for r in concurrent.futures.as_completed(runs):
            seed, ok, rc, out = r.result()
            if not ok:
                failed.append(seed)
                print(f"soak: seed {seed} failed (exit code {rc}):\n{out[-4000:]}", flush=True)
    print(f"soak: {a.seeds - len(failed)} of {a.seeds} seeds of {a.seconds:g} s played clean"
          + (f"; failed: {sorted(failed)}" if failed else ""))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
