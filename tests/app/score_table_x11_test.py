#!/usr/bin/env python3
"""The real lumivora at 96 dots per inch: after an answer every text of the
score table ends at least one pixel before its cell's right grid line, read
from the screen's pixels.

Usage: score_table_x11_test.py PATH-TO-LUMIVORA
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
from xsession import XSession  # noqa: E402

PROGRAM = None
TITLE = "Lumivora für Kinder"
ORIGIN = (208, 59)
WINDOW = (817, 588)      # 1021 x 735 scaled by 0.8
CLIENT_HEIGHT = 568      # 710 x 0.8; the menu bar lies above it
GRID = (684, 141)        # sgEval in the client area
GRID_WIDTH = 127
BORDER = 2
COLUMNS = (77, 47)
ROW = 24
SILVER = (192, 192, 192)
WHITE = (255, 255, 255)


def write_catalogue(directory):
    """Fifty fruits over the three groups, all with the same flat picture."""
    data = os.path.join(directory, "data")
    os.mkdir(data)
    picture = os.path.join(data, "frucht0.jpg")
    subprocess.run(["convert", "-size", "200x300", "xc:rgb(40,160,90)", "-quality", "95",
                    picture], check=True)
    lines = []
    for entry in range(50):
        group = 1 if entry < 15 else 2 if entry < 30 else 3
        lines.append(f"{f'Frucht{entry}':<15}1 {group}")
        if entry:
            shutil.copy(picture, os.path.join(data, f"frucht{entry}.jpg"))
    with open(os.path.join(data, "obst.txt"), "w", encoding="utf-8") as f:
        f.write("\r\n".join(lines) + "\r\n")


class ScoreTableAt96(unittest.TestCase):
    def test_every_score_text_ends_before_its_cell_edge(self):
        with XSession(dpi=96) as x, tempfile.TemporaryDirectory(prefix="lumivora-score-") as tmp:
            write_catalogue(tmp)
            with x.running(PROGRAM, tmp):
                self.check_score_table(x)

    def check_score_table(self, x):
        wid = x.wait_for_window(TITLE)
        left, top, width, height = x.geometry(wid)
        self.assertEqual((left, top, width, height), (*ORIGIN, *WINDOW))
        client = (left, top + height - CLIENT_HEIGHT)

        # "Frage", then a click on the first picture: all four values appear.
        x.click(client[0] + 736 + 37, client[1] + 538 + 12)
        picture = (client[0] + 9 + 80, client[1] + 77 + 120)
        x.settle(lambda im: im.pixel(*picture) != WHITE)
        x.click(*picture)

        cells_x = client[0] + GRID[0] + BORDER
        cells_y = client[1] + GRID[1] + BORDER
        # Rounding at 96 dpi makes the columns (77 + 47) one pixel wider than
        # the grid inside its border (127 - 4): there the border ends the cell.
        border_x = client[0] + GRID[0] + GRID_WIDTH - BORDER
        value_cell = (cells_x + COLUMNS[0], cells_y + 3 * ROW, border_x)

        screen = x.settle(lambda im: self.ink_right(im, *value_cell) is not None)
        for row in range(4):
            cell_x = cells_x
            y = cells_y + row * ROW
            for col, width in enumerate(COLUMNS):
                line = cell_x + width - 1  # the grid line at the cell's right
                if line < border_x:
                    for dy in range(ROW - 1):
                        self.assertEqual(screen.pixel(line, y + dy), SILVER,
                                         f"grid line of cell ({col}, {row})")
                edge = min(line, border_x)
                right = self.ink_right(screen, cell_x, y, edge)
                self.assertIsNotNone(right, f"no text in cell ({col}, {row})")
                self.assertLessEqual(right, edge - 2,
                                     f"text of cell ({col}, {row}) runs up to its edge")
                cell_x += width

    @staticmethod
    def ink_right(image, x, y, edge):
        """Rightmost column of the cell from x up to (not including) its edge
        that differs from the cell's background, or None."""
        background = image.pixel(x + 1, y + 1)
        for px in range(edge - 1, x, -1):
            for py in range(y, y + ROW - 1):
                if image.pixel(px, py) != background:
                    return px
        return None


if __name__ == "__main__":
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main()
