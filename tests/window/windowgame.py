"""The game in a real X server, played as a person plays it.

A case starts a private X server (Xvfb on a free display, with the openbox
window manager), launches the real blockblade executable in it, moves and
presses the mouse through the X server (xdotool), takes pictures of the
window (ImageMagick's import) and waits on the real clock for the picture to
show what it waits for. After a normal quit it reads the saved record from
preferences.json.

Everything a case needs is here; cases live beside it as test_*.py and are
run by CTest with `--game PATH --shots DIR` (see main()).
"""

import argparse
import json
import os
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import zlib

# --- Where things are -------------------------------------------------------
#
# Positions are fractions of the window (x from the left, y from the top).
# The interface is laid out on a 1080 x 1920 canvas with its origin at the
# centre and y up (content/make_view_templates.py); the window is 540 x 960,
# the same shape. Each entry names the template positions it comes from, so
# a layout change is one edit here.

CANVAS_W, CANVAS_H = 1080.0, 1920.0


def canvas(x, y):
    """A canvas point (origin at the centre, y up) as window fractions."""
    return ((x + CANVAS_W / 2) / CANVAS_W, (CANVAS_H / 2 - y) / CANVAS_H)


def anchored(anchor_x, anchor_y, x, y):
    """A point offset (x, y) from an anchor given as fractions of the canvas (y up)."""
    return canvas((anchor_x - 0.5) * CANVAS_W + x, (anchor_y - 0.5) * CANVAS_H + y)


POSITIONS = {
    # PrivacyView: Panel at (0, 150), OkBtn at (0, -450) inside it.
    "agree": canvas(0, 150 - 450),
    # BattleView: AtkBtn anchored bottom right at (-210, 240), DefBtn bottom left at (210, 240),
    # BackBtn top left at (90, -90).
    "attack": anchored(1, 0, -210, 240),
    "defence": anchored(0, 0, 210, 240),
    "back": anchored(0, 1, 90, -90),
    # BattleView: LevelTips, anchored top centre at (0, -40), 420 x 90.
    "level tips": anchored(0.5, 1, 0, -40 - 45),
    # SettlementView: NextBtn and RetryBtn at (0, -300), ReturnBtn at (0, -500).
    "next": canvas(0, -300),
    "retry": canvas(0, -300),
    "return": canvas(0, -500),
    # MainView: DrawCardBtn (Reroll) at (-260, -830), StartBtn at (260, -830),
    # the card panel at (0, -560).
    "reroll": canvas(-260, -830),
    "start": canvas(260, -830),
    "card panel": canvas(0, -560),
    # MainView: the coin counter's text, TopBar/Coins (anchored top left at (30, -45), pivot top
    # left, 320 x 100), CoinText at (40, 0) inside it; AtkText at (0, 690), 640 x 90.
    "coin text": anchored(0, 1, 30 + 160 + 40, -45 - 50),
    "atk text": canvas(0, 690),
    # SettlementView: WinPanel and LosePanel at (0, 330), their Title at (0, 40) inside.
    "settlement title": canvas(0, 330 + 40),
}

# Regions as (left, top, right, bottom) window fractions.
def around(where, width, height, below=0.0):
    """The region of `width` x `height` canvas units centred on a position of the table (or
    `below` canvas units under it)."""
    fx, fy = POSITIONS[where]
    fy += below / CANVAS_H
    return (fx - width / 2 / CANVAS_W, fy - height / 2 / CANVAS_H, fx + width / 2 / CANVAS_W,
            fy + height / 2 / CANVAS_H)


REGIONS = {
    # Inner parts of buttons (clear of their labels and icons' middles).
    "agree": around("agree", 300, 40),
    # The lower rims of the round attack and defence buttons (280 x 280), below their icons.
    "attack": around("attack", 80, 16, below=112),
    "defence": around("defence", 80, 16, below=112),
    "next": around("next", 360, 30),
    "retry": around("retry", 360, 30),
    "return": around("return", 360, 30),
    "reroll": around("reroll", 300, 30),
    "start": around("start", 300, 30),
    # The sky of the battle view: the top band above the arena, between the back button (120
    # wide at 90 from the left) and the level label (420 wide, centred).
    "battle sky": (anchored(0, 1, 160, 0)[0], 0.0, anchored(0, 1, 320, 0)[0], 40 / CANVAS_H),
    # The privacy panel (900 x 1100 at (0, 150)), above its links.
    "privacy panel": (canvas(-400, 0)[0], canvas(0, 650)[1], canvas(400, 0)[0], canvas(0, 600)[1]),
    # The coin counter's text (200 x 90) and the attack label (640 x 90).
    "coin text": around("coin text", 200, 90),
    "atk text": around("atk text", 640, 90),
    # The battle's level label ("Lv N").
    "level tips": around("level tips", 240, 70),
    # The settlement's title ("Victory!" or "Defeat", 110 high).
    "settlement title": around("settlement title", 440, 70),
    # The card panel (1040 x 300 at (0, -560)).
    "card panel": around("card panel", 1000, 260),
}

# The board: 9 x 10 cells of 100 canvas units, centred at (0, 120); cell (0, 0) is bottom left.
BOARD_COLUMNS, BOARD_ROWS, CELL = 9, 10, 100.0
BOARD_CENTRE = (0.0, 120.0)
# A dragged card's centre sits this far above the finger (0.75 world units, 100 canvas units
# per world unit).
DRAG_LIFT = 75.0


def cell_canvas(x, y):
    """The canvas point at the centre of board cell (x, y)."""
    return (BOARD_CENTRE[0] + (x - (BOARD_COLUMNS - 1) / 2) * CELL,
            BOARD_CENTRE[1] + (y - (BOARD_ROWS - 1) / 2) * CELL)


def cell(x, y):
    return canvas(*cell_canvas(x, y))


# --- Pictures ---------------------------------------------------------------

class Picture:
    """A picture of the window: RGB bytes, read through fractions of the window."""

    def __init__(self, width, height, rgb, taken):
        self.width, self.height, self.rgb, self.taken = width, height, rgb, taken

    def at(self, fx, fy):
        x = min(self.width - 1, max(0, int(fx * self.width)))
        y = min(self.height - 1, max(0, int(fy * self.height)))
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def pixels(self, region):
        left, top, right, bottom = region
        x0, x1 = int(left * self.width), max(int(left * self.width) + 1, int(right * self.width))
        y0, y1 = int(top * self.height), max(int(top * self.height) + 1, int(bottom * self.height))
        for y in range(max(0, y0), min(self.height, y1)):
            row = y * self.width * 3
            for x in range(max(0, x0), min(self.width, x1)):
                i = row + x * 3
                yield x, y, (self.rgb[i], self.rgb[i + 1], self.rgb[i + 2])

    def mean(self, region):
        total, count = [0, 0, 0], 0
        for _, _, p in self.pixels(region):
            total = [t + c for t, c in zip(total, p)]
            count += 1
        return tuple(t / max(1, count) for t in total)

    def share(self, region, test):
        """The share of the region's pixels for which test(rgb) holds."""
        hits = count = 0
        for _, _, p in self.pixels(region):
            hits += 1 if test(p) else 0
            count += 1
        return hits / max(1, count)

    def span(self, region, test):
        """The width (in window fractions) of the columns holding a pixel for which test holds."""
        columns = [x for x, _, p in self.pixels(region) if test(p)]
        return (max(columns) - min(columns) + 1) / self.width if columns else 0.0

    def difference(self, other, region=(0, 0, 1, 1), threshold=24):
        """The share of the region's pixels that differ by more than `threshold` in a channel."""
        if (self.width, self.height) != (other.width, other.height):
            return 1.0
        changed = count = 0
        for (x, y, p) in self.pixels(region):
            i = (y * self.width + x) * 3
            q = other.rgb[i:i + 3]
            changed += 1 if max(abs(p[0] - q[0]), abs(p[1] - q[1]), abs(p[2] - q[2])) > threshold else 0
            count += 1
        return changed / max(1, count)

    def save_png(self, path):
        raw = b"".join(b"\x00" + self.rgb[y * self.width * 3:(y + 1) * self.width * 3]
                       for y in range(self.height))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xffffffff)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 6)) +
                    chunk(b"IEND", b""))


def read_ppm(data):
    """A binary PPM (P6, 8 bits) as (width, height, rgb bytes)."""
    fields, pos = [], 0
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
        raise ValueError("not an 8-bit P6 picture")
    width, height = int(fields[1]), int(fields[2])
    start = pos + 1
    return width, height, data[start:start + width * height * 3]


# Colour tests for probes.
def dim(p):
    return max(p) < 90


def gold(p):
    return p[0] > 150 and p[1] > 110 and p[2] < 0.7 * p[0]


def golden(p):
    """Gold by hue, lit or under a dim overlay."""
    return p[0] > 50 and 0.6 * p[0] < p[1] < 0.95 * p[0] and p[2] < 0.6 * p[0]


def orange(p):
    return p[0] > 200 and 60 < p[1] < 160 and p[2] < 100


def blue(p):
    return p[2] > 200 and p[0] < 130


def green(p):
    return p[1] > 160 and p[0] < 130 and p[2] < 150


def yellow(p):
    return p[0] > 220 and p[1] > 160 and p[2] < 120


def light(p):
    return min(p) > 200


def lit(p):
    """Not under a dim overlay: some channel well lit."""
    return max(p) > 120


# --- The X server -----------------------------------------------------------

def run(args, env, timeout=20, check=True):
    """Runs an X client to its end; its output."""
    done = subprocess.run(args, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=timeout)
    if check and done.returncode != 0:
        raise RuntimeError("%s failed (%d): %s" % (" ".join(args), done.returncode, done.stderr.decode()))
    return done.stdout.decode()


class Display:
    """A private X server on a free display number, with a window manager."""

    def __init__(self, size=(1280, 1100)):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % size, "-nolisten", "tcp",
             "-noreset"], pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        try:
            number = self._read_display_number(read_end)
        finally:
            os.close(read_end)
        self.name = ":" + number
        self.others = []
        self.env = dict(os.environ, DISPLAY=self.name)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        wait_until(lambda: subprocess.run(["wmctrl", "-m"], env=self.env, stdout=subprocess.DEVNULL,
                                          stderr=subprocess.DEVNULL).returncode == 0, 20, "the window manager")

    def _read_display_number(self, fd):
        text = b""
        deadline = time.monotonic() + 20
        while not text.endswith(b"\n"):
            ready, _, _ = select.select([fd], [], [], max(0.0, deadline - time.monotonic()))
            chunk = os.read(fd, 16) if ready else b""
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            text += chunk
        return text.decode().strip()

    def close(self):
        for process in (*self.others, self.wm, self.server):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()

    def open_other_window(self):
        """A second window (a small message box) that can take the focus; its window id."""
        box = subprocess.Popen(["xmessage", "-name", "elsewhere", "-geometry", "+0+0", "elsewhere"], env=self.env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.others.append(box)
        return run(["xdotool", "search", "--sync", "--onlyvisible", "--classname", "elsewhere"], self.env).split()[0]


def wait_until(condition, timeout, what):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError("timed out after %g s waiting for %s" % (timeout, what))
        time.sleep(0.05)


# --- The game ---------------------------------------------------------------

class Game:
    """One run of blockblade in a Display, on its own data directory."""

    WINDOW_SIZE = (540, 960)

    def __init__(self, display, executable, data_dir, shots_dir, extra_args=()):
        self.display, self.data_dir, self.shots_dir = display, data_dir, shots_dir
        self.log_path = os.path.join(data_dir, "output.txt")
        os.makedirs(data_dir, exist_ok=True)
        self._output = open(self.log_path, "wb")
        self.process = subprocess.Popen([executable, "--data-dir", data_dir, *extra_args], env=display.env,
                                        stdout=self._output, stderr=subprocess.STDOUT)
        self.shot_count = 0
        self.window = self._find_window()
        self.size = self._geometry()

    def _find_window(self):
        found = []

        def visible():
            if self.process.poll() is not None:
                raise AssertionError("the game ended before showing a window:\n" + self.output())
            out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)],
                                 env=self.display.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
            found.extend(out.stdout.decode().split())
            return bool(found)

        wait_until(visible, 60, "the game's window")
        return found[0]

    def _geometry(self):
        out = run(["xdotool", "getwindowgeometry", "--shell", self.window], self.display.env)
        values = dict(line.split("=", 1) for line in out.split())
        return int(values["WIDTH"]), int(values["HEIGHT"])

    # Output and record.
    def output(self):
        self._output.flush()
        with open(self.log_path, "rb") as f:
            return f.read().decode(errors="replace")

    def wait_for_log(self, text, timeout=60):
        wait_until(lambda: text in self.output() or self.process.poll() is not None, timeout, repr(text))
        if text not in self.output():
            raise AssertionError("the game ended without logging %r:\n%s" % (text, self.output()))

    def preferences(self):
        """The stored entries of preferences.json (values as stored: text or numbers)."""
        with open(os.path.join(self.data_dir, "preferences.json"), encoding="utf-8") as f:
            return json.load(f)["entries"]

    def record(self):
        """The saved record, or None when none is saved."""
        text = self.preferences().get("UserDatas")
        return json.loads(text) if text else None

    def analytics(self):
        """The analytics events the desktop build writes (one JSON line each)."""
        try:
            with open(os.path.join(self.data_dir, "analytics.jsonl"), encoding="utf-8") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def kill_coins(self):
        """The coins the last settled battle paid, as its settlement report gives them."""
        found = re.findall(r"@GetCoin (\d+)", self.analytics())
        return int(found[-1]) if found else None

    # Pictures.
    def shot_path(self, name):
        self.shot_count += 1
        return os.path.join(self.shots_dir, "%02d-%s.png" % (self.shot_count, name))

    def picture(self, name=None):
        data = subprocess.run(["import", "-window", self.window, "-depth", "8", "ppm:-"], env=self.display.env,
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, timeout=20).stdout
        width, height, rgb = read_ppm(data)
        picture = Picture(width, height, rgb, time.monotonic())
        if name:
            picture.save_png(self.shot_path(name))
        return picture

    def wait_for_picture(self, test, what, timeout=30, name=None):
        """Takes pictures until test(picture) holds; the picture that passed (saved as `name`)."""
        deadline = time.monotonic() + timeout
        while True:
            picture = self.picture()
            if test(picture):
                if name:
                    picture.save_png(self.shot_path(name))
                return picture
            if self.process.poll() is not None:
                raise AssertionError("the game ended (%d) while waiting for %s:\n%s" %
                                     (self.process.returncode, what, self.output()))
            if time.monotonic() > deadline:
                picture.save_png(self.shot_path("timeout"))
                raise AssertionError("timed out after %g s waiting for %s" % (timeout, what))
            time.sleep(0.1)

    def wait_for_change(self, before, what, region=(0, 0, 1, 1), share=0.02, timeout=30, name=None):
        return self.wait_for_picture(lambda p: p.difference(before, region) > share, what, timeout, name)

    # Input, at window fractions.
    def _xy(self, where):
        fx, fy = POSITIONS[where] if isinstance(where, str) else where
        return str(int(fx * self.size[0])), str(int(fy * self.size[1]))

    def move(self, where):
        run(["xdotool", "mousemove", "--window", self.window, *self._xy(where)], self.display.env)

    def press(self, where):
        run(["xdotool", "mousemove", "--window", self.window, *self._xy(where), "mousedown", "1"],
            self.display.env)

    def release(self, where=None):
        if where is not None:
            self.move(where)
        run(["xdotool", "mouseup", "1"], self.display.env)

    def tap(self, where, hold=0.1):
        """A person's tap: press, hold briefly, release."""
        self.press(where)
        time.sleep(hold)
        self.release()

    def glide(self, start, end, steps=12, step_time=0.03):
        """Moves the mouse from start to end in steps, as a hand does (held or not)."""
        (sx, sy), (ex, ey) = (POSITIONS[p] if isinstance(p, str) else p for p in (start, end))
        for i in range(1, steps + 1):
            self.move((sx + (ex - sx) * i / steps, sy + (ey - sy) * i / steps))
            time.sleep(step_time)

    def drag(self, start, end, steps=12, step_time=0.03):
        """Press at start, move in steps to end, release there."""
        self.press(start)
        time.sleep(0.1)
        self.glide(start, end, steps, step_time)
        time.sleep(0.1)
        self.release()

    # Window and process.
    def activate(self):
        run(["xdotool", "windowactivate", "--sync", self.window], self.display.env)

    def close_window(self):
        """The window manager's close (the title bar's close button): WM_DELETE_WINDOW."""
        run(["wmctrl", "-i", "-c", self.window], self.display.env)

    def signal(self, number=signal.SIGTERM):
        self.process.send_signal(number)

    def wait_exit(self, timeout=30):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("the game did not exit within %g s:\n%s" % (timeout, self.output()))

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self._output.close()


# --- Records to start from ------------------------------------------------

def write_record(data_dir, record):
    """Stores `record` as the saved record of a player who has agreed to the terms."""
    os.makedirs(data_dir, exist_ok=True)
    entries = {"UserDatas": json.dumps(record, separators=(",", ":"))}
    with open(os.path.join(data_dir, "preferences.json"), "w", encoding="utf-8") as f:
        json.dump({"entries": entries, "format": 1}, f)


def returning_player(level, coin=0):
    """A player past the tutorial, at `level`."""
    return {"gameLevel": level, "coin": coin, "GuideData": {"haveFinishedGuide": [1, 2, 3]},
            "configurationData": {"firstPlay": False},
            "setupData": {"haveAcceptPrevacy": 1, "soundState": 1, "hapticsState": 1, "curLanguage": ""}}


# --- Running cases ----------------------------------------------------------

class WindowCase(unittest.TestCase):
    """A case with a private X server; self.start() launches the game in it."""

    executable = None
    shots_root = None

    def setUp(self):
        self.display = Display()
        self.addCleanup(self.display.close)
        self.scratch = tempfile.mkdtemp(prefix="bb-window-")
        self.addCleanup(shutil.rmtree, self.scratch, True)
        self.data_dir = os.path.join(self.scratch, "data")
        self.shots = os.path.join(self.shots_root, self.id().split(".")[-1])
        shutil.rmtree(self.shots, ignore_errors=True)
        os.makedirs(self.shots)

    def fresh_data_dir(self):
        """A new, empty data directory for the next start."""
        self.data_dir = tempfile.mkdtemp(prefix="data-", dir=self.scratch)

    def start(self, *extra_args):
        game = Game(self.display, self.executable, self.data_dir, self.shots, extra_args)
        self.addCleanup(game.stop)
        self.assertEqual(game.size, Game.WINDOW_SIZE, "the window opens at its designed size")
        return game

    def play_battle_to_settlement(self, game, timeout=90):
        """Taps attack at a person's pace (about four a second) until the settlement shows."""
        deadline = time.monotonic() + timeout
        while True:
            for _ in range(4):
                game.tap("attack", hold=0.08)
                time.sleep(0.17)
            picture = game.picture()
            if settlement_shown(picture):
                return picture
            if time.monotonic() > deadline:
                game.picture("no-settlement")
                raise AssertionError("no settlement after %g s of attacks" % timeout)


# What a person sees on each screen. A button counts as shown when most of
# its probed part has its colour (its label and highlight take the rest).
def privacy_shown(p):
    return p.share(REGIONS["privacy panel"], light) > 0.8 and p.share(REGIONS["agree"], green) > 0.6


def battle_shown(p):
    """The battle view: its attack and defence buttons over the arena, not dimmed."""
    return p.share(REGIONS["attack"], orange) > 0.6 and p.share(REGIONS["defence"], blue) > 0.6


def board_shown(p):
    """The board screen: its Reroll button (lit also under the tutorial's overlay)."""
    return p.share(REGIONS["reroll"], yellow) > 0.6


def settlement_shown(p):
    """The settlement: the dim overlay over the battle, and its Return button."""
    return (p.share(REGIONS["battle sky"], dim) > 0.95 and p.share(REGIONS["return"], blue) > 0.6 and
            not board_shown(p))


def settlement_title(p):
    """"Victory" or "Defeat" by the title's hue (gold or red; also under the tutorial's overlay)."""
    coloured = [q for _, _, q in p.pixels(REGIONS["settlement title"]) if q[0] > 60 and q[2] < 0.6 * q[0]]
    if len(coloured) < 50:
        return None
    greenness = sum(q[1] / q[0] for q in coloured) / len(coloured)
    return "Victory" if greenness > 0.5 else "Defeat"


def board_cells(p):
    """The board as a person sees it: {(x, y): "free" or "block"} for the cells of its layout
    (an empty cell shows a grey square, a placed block its colour; other cells show nothing)."""
    cells = {}
    for x in range(BOARD_COLUMNS):
        for y in range(BOARD_ROWS):
            brightest = max(p.at(*cell(x, y)))
            if brightest > 120:
                cells[(x, y)] = "block"
            elif brightest > 58:
                cells[(x, y)] = "free"
    return cells


def card_cells(p, centre):
    """The cells of a card held up with its centre at canvas point `centre`, as (column, row)
    offsets from its bounding box's lower left cell, read from the card's bright squares."""
    cx, cy = centre
    reach = 2 * CELL + 10  # cards are at most four cells across
    lit_points = [(x, y) for x, y, q in p.pixels(
        (canvas(cx - reach, 0)[0], canvas(0, cy + reach)[1], canvas(cx + reach, 0)[0], canvas(0, cy - reach)[1]))
        if max(q) > 120]
    if not lit_points:
        return set()
    # Back to canvas units (y up).
    xs = [x / p.width * CANVAS_W - CANVAS_W / 2 for x, _ in lit_points]
    ys = [CANVAS_H / 2 - y / p.height * CANVAS_H for _, y in lit_points]
    columns, rows = max(1, round((max(xs) - min(xs)) / CELL)), max(1, round((max(ys) - min(ys)) / CELL))
    left, bottom = cx - columns * CELL / 2, cy - rows * CELL / 2
    return {(i, j) for i in range(columns) for j in range(rows)
            if max(p.at(*canvas(left + (i + 0.5) * CELL, bottom + (j + 0.5) * CELL))) > 120}


def placement(card, free):
    """A board cell for the card's lower left bounding-box cell so that all its cells are free."""
    for x in range(BOARD_COLUMNS):
        for y in range(BOARD_ROWS):
            if all((x + i, y + j) in free for i, j in card):
                return x, y
    return None


def coin_digits(p):
    """How many digits the coin counter shows, from the width of its gold text (about 28 canvas
    units a digit; also under the tutorial's overlay)."""
    width = p.span(REGIONS["coin text"], golden)
    return round(width * CANVAS_W / 28.0)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True, help="the blockblade executable")
    parser.add_argument("--shots", required=True, help="where each case puts its pictures")
    args, rest = parser.parse_known_args()
    WindowCase.executable = os.path.abspath(args.game)
    WindowCase.shots_root = os.path.abspath(args.shots)
    for tool in ("Xvfb", "openbox", "wmctrl", "xdotool", "import", "xmessage"):
        if shutil.which(tool) is None:
            sys.exit("missing %s: run scripts/install-deps" % tool)
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)
