"""Runs Lumivora in a private Xvfb server and looks at it from outside.

Used by the end-to-end test and by the screenshot script. Needs Xvfb, xrdb,
xdotool and ImageMagick's import (scripts/install-deps --test installs them).
"""

import contextlib
import os
import shutil
import subprocess
import time


class XSession:
    """A private X server at a given density, ended on exit."""

    def __init__(self, dpi=120, width=1280, height=1024):
        self.dpi = dpi
        self.size = (width, height)
        self.server = None
        self.display = None

    def __enter__(self):
        read_fd, write_fd = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0",
             f"{self.size[0]}x{self.size[1]}x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.display = ":" + number
        # Qt takes the screen density from the Xft.dpi resource only.
        subprocess.run(["xrdb", "-nocpp", "-merge"], input=f"Xft.dpi: {self.dpi}\n",
                       text=True, check=True, env=self.env())
        return self

    def __exit__(self, *exc):
        if self.server:
            self.server.terminate()
            self.server.wait(timeout=10)

    def env(self, **extra):
        env = dict(os.environ)
        env.pop("QT_QPA_PLATFORM", None)
        env.pop("QT_FONT_DPI", None)
        env.update(DISPLAY=self.display, **extra)
        return env

    def run(self, *args, **kwargs):
        return subprocess.run(list(args), env=self.env(), capture_output=True, text=True,
                              **kwargs)

    def start(self, program, cwd, prefix=(), stderr=subprocess.DEVNULL):
        """Starts the program; its error output goes to `stderr` (a file or DEVNULL)."""
        return subprocess.Popen([*prefix, program], cwd=cwd, env=self.env(),
                                stdout=subprocess.DEVNULL, stderr=stderr)

    @contextlib.contextmanager
    def running(self, program, cwd):
        """The program started in cwd, killed on leaving if it still runs."""
        proc = self.start(program, cwd)
        try:
            yield proc
        finally:
            if proc.poll() is None:
                proc.kill()
                proc.wait()

    def settle(self, check, timeout=10.0):
        """Screenshots until check(image) holds or the time is up; the last one."""
        deadline = time.monotonic() + timeout
        while True:
            image = self.screenshot()
            if check(image) or time.monotonic() > deadline:
                return image
            time.sleep(0.1)

    def windows(self):
        """Visible top-level windows as (id, title)."""
        result = self.run("xdotool", "search", "--onlyvisible", "--name", ".")
        found = []
        for wid in result.stdout.split():
            name = self.run("xdotool", "getwindowname", wid).stdout.rstrip("\n")
            found.append((wid, name))
        return found

    def wait_for_window(self, title, timeout=20.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for wid, name in self.windows():
                if name == title:
                    return wid
            time.sleep(0.1)
        raise TimeoutError(f"no window titled {title!r}; seen {self.windows()}")

    def geometry(self, wid):
        """(x, y, width, height) of a window on the screen."""
        out = self.run("xdotool", "getwindowgeometry", "--shell", wid).stdout
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    def click(self, x, y):
        self.run("xdotool", "mousemove", "--sync", str(x), str(y))
        self.run("xdotool", "click", "1")

    def key(self, wid, *keys):
        self.run("xdotool", "windowfocus", "--sync", wid)
        self.run("xdotool", "key", *keys)

    def screenshot(self):
        """The whole screen as an Image."""
        data = subprocess.run(["import", "-silent", "-window", "root", "-depth", "8", "ppm:-"],
                              env=self.env(), capture_output=True, check=True).stdout
        return Image.from_ppm(data)

    def save_png(self, path, crop=None):
        args = ["import", "-silent", "-window", "root"]
        if crop:
            x, y, w, h = crop
            args += ["-crop", f"{w}x{h}+{x}+{y}", "+repage"]
        subprocess.run(args + [path], env=self.env(), check=True)


class Image:
    """An RGB picture read from binary PPM."""

    def __init__(self, width, height, pixels):
        self.width, self.height, self.pixels = width, height, pixels

    @classmethod
    def from_ppm(cls, data):
        fields = []
        pos = 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            if data[pos:pos + 1] == b"#":
                pos = data.index(b"\n", pos)
                continue
            end = pos
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[pos:end])
            pos = end
        if fields[0] != b"P6" or int(fields[3]) != 255:
            raise ValueError("not an 8-bit binary PPM")
        width, height = int(fields[1]), int(fields[2])
        return cls(width, height, data[pos + 1:pos + 1 + width * height * 3])

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])


def have_tools():
    return all(shutil.which(t) for t in ("Xvfb", "xrdb", "xdotool", "import"))
