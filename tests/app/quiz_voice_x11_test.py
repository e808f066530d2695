#!/usr/bin/env python3
"""The real quiz speaks: a private sound server with a null sink, the quiz in
a private X server, "Frage" pressed, and the sink's monitor captured.

The captured sound must be the asked fruit's recording (normalised
cross-correlation at least 0.9, and far below that for another fruit's), it
must start within 150 ms of the click, and a click on the question must play
it again. Prints the figures it measured.

Usage: quiz_voice_x11_test.py PATH-TO-LUMIVORA PATH-TO-LUMIVORA_SOUND_SERVER
"""

import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import wave

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
from xsession import XSession  # noqa: E402

PROGRAM = SOUND_SERVER = None
TITLE = "Lumivora für Kinder"
ORIGIN = (208, 59)  # where the window opens
MENU_BAR = 25       # height at 120 dots per inch
RATE = 16000        # of the recordings, the sink and the capture
FRUITS = 50         # a full catalogue; only the first is in group 1, so it is the one asked
LOUD = 1500         # a captured sample above this is sound, not silence
MAX_DELAY_S = 0.150


def recording(fruit):
    """Half a second of two tones and noise of the fruit's own, loud from its
    first sample, so that the start of the sound is plain to see."""
    noise = random.Random(fruit)
    f1, f2 = 220 + 40 * fruit, 610 + 70 * fruit
    return [int(9000 * math.sin(2 * math.pi * f1 * i / RATE) +
                6000 * math.sin(2 * math.pi * f2 * i / RATE + fruit) +
                3000 * noise.uniform(-1, 1)) for i in range(RATE // 2)]


def write_quiz(directory):
    data = os.path.join(directory, "data")
    os.mkdir(data)
    lines = []
    for fruit in range(FRUITS):
        name = f"Frucht{fruit}"
        lines.append(f"{name:<15}1 {1 if fruit == 0 else 2}")
        subprocess.run(["convert", "-size", "200x300", f"xc:rgb({20 * fruit},90,140)",
                        os.path.join(data, f"frucht{fruit}.jpg")], check=True)
        with wave.open(os.path.join(data, f"frucht{fruit}.wav"), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(struct.pack(f"<{RATE // 2}h", *recording(fruit)))
    with open(os.path.join(data, "obst.txt"), "w", encoding="utf-8") as f:
        f.write("\r\n".join(lines) + "\r\n")


class Capture:
    """parec on the sink's monitor; each block read is kept with the time it
    arrived. A sample cannot arrive before it has been played, so the time
    derived for it from its block is never earlier than the truth."""

    def __init__(self, server, monitor):
        self.proc = subprocess.Popen(
            ["parec", "-s", server, "-d", monitor, "--raw", "--format=s16le",
             f"--rate={RATE}", "--channels=1", "--latency-msec=10"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.blocks = []  # (arrival, bytes)
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()

    def _read(self):
        fd = self.proc.stdout.fileno()
        while True:
            block = os.read(fd, 640)
            if not block:
                return
            self.blocks.append((time.monotonic(), block))

    def stop(self):
        self.proc.terminate()
        self.proc.wait(timeout=10)
        self.thread.join(timeout=10)
        data = b"".join(block for _, block in self.blocks)
        data = data[:len(data) // 2 * 2]
        samples = list(struct.unpack(f"<{len(data) // 2}h", data))
        # The time of each sample: its block's arrival less the samples after
        # it in the block.
        times = []
        count = 0
        for arrival, block in self.blocks:
            count += len(block) // 2
            times.append((count, arrival))
        return samples, times


def played_at(index, times):
    for end, arrival in times:
        if index < end:
            return arrival - (end - 1 - index) / RATE
    raise ValueError("sample beyond the capture")


def onset_after(samples, times, moment):
    for index, sample in enumerate(samples):
        if abs(sample) > LOUD and played_at(index, times) >= moment:
            return index
    return None


def ncc(samples, start, reference):
    """Best normalised cross-correlation of the reference with the capture at
    lags up to 40 samples around `start`."""
    ref_norm = math.sqrt(sum(r * r for r in reference))
    best = 0.0
    for lag in range(max(0, start - 40), start + 40):
        window = samples[lag:lag + len(reference)]
        if len(window) < len(reference):
            break
        norm = math.sqrt(sum(c * c for c in window))
        if norm:
            best = max(best, sum(r * c for r, c in zip(reference, window)) / (ref_norm * norm))
    return best


class QuizSpeaks(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory(prefix="lumivora-voice-")
        self.addCleanup(self.dir.cleanup)
        # The test's folder must be one an ordinary user may enter: the quiz
        # reads its data there.
        os.chmod(self.dir.name, 0o755)
        self.server = subprocess.Popen([SOUND_SERVER], stdin=subprocess.PIPE,
                                       stdout=subprocess.PIPE, text=True)
        self.addCleanup(self.stop_server)
        settings = {}
        for line in self.server.stdout:
            key, _, value = line.strip().partition("=")
            settings[key] = value
            if key == "SINK_MONITOR":
                break
        self.assertIn("PULSE_SERVER", settings, "the sound server did not start")
        self.pulse, self.monitor = settings["PULSE_SERVER"], settings["SINK_MONITOR"]
        self.x = XSession(dpi=120)
        self.x.__enter__()
        self.addCleanup(self.x.__exit__, None, None, None)

    def stop_server(self):
        self.server.stdin.close()
        self.server.stdout.close()
        self.server.wait(timeout=20)

    def click_and_time(self, x, y):
        """Clicks at (x, y); the time just before the click is sent."""
        self.x.run("xdotool", "mousemove", "--sync", str(x), str(y))
        moment = time.monotonic()
        self.x.run("xdotool", "click", "1")
        return moment

    def test_frage_plays_the_asked_fruits_recording_at_once(self):
        write_quiz(self.dir.name)
        errors = open(os.path.join(self.dir.name, "stderr.txt"), "w+b")
        self.addCleanup(errors.close)
        env = self.x.env(PULSE_SERVER=self.pulse)
        quiz = subprocess.Popen([PROGRAM], cwd=self.dir.name, env=env,
                                stdout=subprocess.DEVNULL, stderr=errors)
        self.addCleanup(lambda: (quiz.kill(), quiz.wait()))
        self.x.wait_for_window(TITLE)
        time.sleep(1.0)  # the window has settled, the player is loaded
        capture = Capture(self.pulse, self.monitor)
        time.sleep(0.5)  # the capture runs
        asked = self.click_and_time(ORIGIN[0] + 920 + 47, ORIGIN[1] + MENU_BAR + 672 + 15)
        time.sleep(1.5)  # the recording is half a second long
        again = self.click_and_time(ORIGIN[0] + 10 + 40, ORIGIN[1] + MENU_BAR + 56 + 11)
        time.sleep(1.5)
        samples, times = capture.stop()
        self.assertIsNone(quiz.poll(), "the quiz still runs")

        first = onset_after(samples, times, asked - 1.0)
        errors.seek(0)
        self.assertIsNotNone(first, "no sound after Frage; the quiz said:\n" +
                             errors.read().decode(errors="replace")[-3000:] +
                             f"\n{len(samples)} samples, loudest {max(map(abs, samples), default=0)}")
        delay = played_at(first, times) - asked
        right = ncc(samples, first, recording(0))
        other = ncc(samples, first, recording(1))
        second = onset_after(samples, times, again)
        self.assertIsNotNone(second, "no sound after the click on the question")
        repeated = ncc(samples, second, recording(0))
        print(f"click to sound: {delay * 1000:.1f} ms (upper bound); cross-correlation "
              f"with the asked fruit's recording {right:.4f}, on the second click "
              f"{repeated:.4f}, with another fruit's {other:.4f}")
        self.assertGreaterEqual(delay, 0.0, "sound before the click")
        self.assertLessEqual(delay, MAX_DELAY_S)
        self.assertGreaterEqual(right, 0.9)
        self.assertGreaterEqual(repeated, 0.9)
        self.assertLess(other, 0.5)
        # Played once: nothing between the end of the first and the second click.
        end = first + RATE // 2 + RATE // 20
        between = [s for s, i in zip(samples[end:], range(end, len(samples)))
                   if played_at(i, times) < again]
        self.assertTrue(all(abs(s) <= LOUD for s in between), "played more than once")


if __name__ == "__main__":
    SOUND_SERVER = os.path.abspath(sys.argv.pop(2))
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main()
