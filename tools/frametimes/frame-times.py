#!/usr/bin/env python3
"""Runs a windowed program on an X display with the present-time shim and prints its frame figures.
usage: frame-times.py DISPLAY SECONDS SKIP -- CMD...   (SKIP: seconds after the first frame not counted)
Prints: frames, fps, longest ms, p99 ms, CPU ms per frame (all threads), private MB (Pss_Anon) and RSS at the end.
Environment: PRESENT_SHIM (the built shim), KEEPHOME (a home folder to keep), TOP=1 (the six longest frames)."""
import os, sys, time, subprocess, tempfile, signal
disp, secs, skip = sys.argv[1], float(sys.argv[2]), float(sys.argv[3])
cmd = sys.argv[5:]
log = tempfile.mktemp(prefix="frame-times-present-")
home = tempfile.mkdtemp(prefix="frame-times-home-")
env = dict(os.environ, DISPLAY=disp, HOME=home, SDL_AUDIODRIVER="dummy",
           PRESENT_LOG=log, LD_PRELOAD=os.environ["PRESENT_SHIM"])
if os.environ.get("KEEPHOME"): env["HOME"] = os.environ["KEEPHOME"]
p = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
TCK = os.sysconf("SC_CLK_TCK")
def ticks():
    with open(f"/proc/{p.pid}/stat") as f: s = f.read()
    fl = s[s.rindex(")") + 2:].split(); return int(fl[11]) + int(fl[12])
def stamps():
    try:
        with open(log) as f: return [float(l.split()[1]) for l in f if l.strip()]
    except OSError: return []
t0 = time.monotonic()
while not stamps() and time.monotonic() - t0 < 60 and p.poll() is None: time.sleep(0.02)
if not stamps():
    if p.poll() is None: os.killpg(p.pid, signal.SIGKILL)
    p.wait()
    sys.exit(f"{cmd[0]} presented no frame within 60 s (exit status {p.returncode})")
first = stamps()[0]
# wait until skip seconds after first frame
while time.monotonic() < first + skip: time.sleep(0.01)
c0 = ticks(); w0 = time.monotonic()
while time.monotonic() < first + skip + secs: time.sleep(0.05)
c1 = ticks(); w1 = time.monotonic()
pss = rss = 0
with open(f"/proc/{p.pid}/smaps_rollup") as f:
    for line in f:
        if line.startswith("Pss_Anon:"): pss = int(line.split()[1]) / 1024
        if line.startswith("Rss:"): rss = int(line.split()[1]) / 1024
os.killpg(p.pid, signal.SIGTERM)
try: p.wait(5)
except subprocess.TimeoutExpired: os.killpg(p.pid, signal.SIGKILL); p.wait()
s = [t for t in stamps() if w0 <= t <= w1]
pairs = [((b - a) * 1000, a - first) for a, b in zip(s, s[1:])]
d = sorted(p[0] for p in pairs)
if os.environ.get("TOP"): print("top:", " ".join(f"{ms:.0f}@{at:.1f}s" for ms, at in sorted(pairs, reverse=True)[:6]))
n = len(d)
p99 = d[min(n - 1, int(0.99 * n))] if n else 0
cpu = (c1 - c0) / TCK * 1000
print(f"frames {n}\tfps {n / (w1 - w0):.1f}\tlongest {d[-1] if n else 0:.1f}\tp99 {p99:.1f}\tcpu/frame {cpu / max(n, 1):.2f}\tpss_anon {pss:.1f}\trss {rss:.1f}")
os.unlink(log)
import shutil; shutil.rmtree(home, ignore_errors=True)
