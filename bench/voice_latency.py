#!/usr/bin/env python3
"""The spoken question, measured on the real quiz: the delay from a click on
"Frage" to the first sample of the asked fruit's recording at the sound
server, over 50 questions, and the quiz's memory with and without sound.

A private sound server (tests/support's lumivora_sound_server) with a null
sink, the quiz in a private X server on a catalogue of 50 fruits that all have
a recording, group 3 (50 questions). Each question: "Frage", wait, answer.
Each delay is an upper bound: the time before the click is sent to the time a
block of the sink's monitor holding the sound's start reached the capture.
Memory: the quiz's peak and current RSS after the 50 questions, once with the
recordings and once with them removed (no player loaded).

Usage: bench/voice_latency.py [BUILD-DIR] [--questions N]
"""

import argparse
import glob
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.join(ROOT, "tools"))
sys.path.insert(0, os.path.join(ROOT, "tests", "app"))
from xsession import XSession  # noqa: E402
import quiz_voice_x11_test as voice  # noqa: E402

ORIGIN, MENU_BAR = voice.ORIGIN, voice.MENU_BAR
FRAGE = (ORIGIN[0] + 920 + 47, ORIGIN[1] + MENU_BAR + 672 + 15)
PICTURE = (ORIGIN[0] + 11 + 100, ORIGIN[1] + MENU_BAR + 96 + 150)


def write_quiz(directory):
    """50 fruits with a recording each, all in group 1..3 as the test's."""
    voice.write_quiz(directory)


def memory(pid):
    fields = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, value = line.partition(":")
            fields[key] = value.strip()
    return int(fields["VmHWM"].split()[0]) / 1024, int(fields["VmRSS"].split()[0]) / 1024


def choose_group_3(x):
    # Einstellungen > Früchte > Gruppe 3, then Quiz > Neu.
    x.click(ORIGIN[0] + 110, ORIGIN[1] + 12)
    time.sleep(0.5)
    x.run("xdotool", "key", "Return", "Down", "Down", "Return")
    time.sleep(0.5)
    x.click(ORIGIN[0] + 25, ORIGIN[1] + 12)
    time.sleep(0.5)
    x.run("xdotool", "key", "Return")
    time.sleep(0.5)


def session(program, directory, questions, pulse=None, monitor=None):
    """Asks `questions` questions; returns the delays (with a server) and memory."""
    with XSession(dpi=120) as x:
        env = x.env(PULSE_SERVER=pulse) if pulse else x.env()
        quiz = subprocess.Popen([program], cwd=directory, env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            x.wait_for_window(voice.TITLE)
            time.sleep(1.0)
            choose_group_3(x)
            capture = voice.Capture(pulse, monitor) if pulse else None
            time.sleep(0.3)
            clicks = []
            for _ in range(questions):
                x.run("xdotool", "mousemove", "--sync", *map(str, FRAGE))
                clicks.append(time.monotonic())
                x.run("xdotool", "click", "1")
                time.sleep(0.8)
                x.click(*PICTURE)
                time.sleep(0.3)
            peak, now = memory(quiz.pid)
            delays = []
            if capture:
                samples, times = capture.stop()
                for moment in clicks:
                    start = voice.onset_after(samples, times, moment)
                    delays.append(None if start is None
                                  else (voice.played_at(start, times) - moment) * 1000)
            return delays, peak, now
        finally:
            quiz.kill()
            quiz.wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default=os.path.join(ROOT, "build"))
    parser.add_argument("--questions", type=int, default=50)
    args = parser.parse_args()
    program = os.path.join(args.build, "bin", "lumivora")
    server = subprocess.Popen([os.path.join(args.build, "bin", "lumivora_sound_server")],
                              stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    settings = dict(server.stdout.readline().strip().split("=", 1) for _ in range(2))
    with tempfile.TemporaryDirectory() as directory:
        write_quiz(directory)
        delays, peak, now = session(program, directory, args.questions,
                                    settings["PULSE_SERVER"], settings["SINK_MONITOR"])
        for wav in glob.glob(os.path.join(directory, "data", "*.wav")):
            os.remove(wav)
        _, quiet_peak, quiet_now = session(program, directory, args.questions)
    server.stdin.close()
    server.wait()

    heard = sorted(d for d in delays if d is not None)
    print(f"click on Frage to the first sample, {len(heard)} of {len(delays)} questions heard")
    print(f"| median ms | min ms | max ms | 90th percentile ms |")
    print("|---|---|---|---|")
    print(f"| {statistics.median(heard):.1f} | {heard[0]:.1f} | {heard[-1]:.1f} | "
          f"{heard[int(0.9 * (len(heard) - 1))]:.1f} |")
    print(f"memory after {args.questions} questions")
    print("| quiz | peak RSS MiB | RSS MiB |")
    print("|---|---|---|")
    print(f"| with recordings, speaking | {peak:.1f} | {now:.1f} |")
    print(f"| without recordings | {quiet_peak:.1f} | {quiet_now:.1f} |")


if __name__ == "__main__":
    main()
