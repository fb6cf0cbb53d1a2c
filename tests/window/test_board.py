"""The board screen with the mouse: draw a card and put it on the board."""

import time

import windowgame as wg

# Where a person holds a card up to look at it: over the board's upper left, clear of the
# layout, the attack label and the top bar.
LOOK_AT = (-240.0, 400.0)


class Board(wg.WindowCase):
    def test_reroll_then_drag_the_card_onto_free_cells_places_the_block(self):
        wg.write_record(self.data_dir, wg.returning_player(level=2, coin=200))
        # The seed fixes the draw (a vertical pair with the tables as they are), so the case
        # does not depend on a lucky card; any card that fits the layout would do.
        game = self.start("--seed", "7")
        before = game.wait_for_picture(wg.board_shown, "the board screen", name="board")
        free = {c for c, state in wg.board_cells(before).items() if state == "free"}
        self.assertTrue(free, "the board's layout shows its free cells")

        game.tap("reroll")
        drawn = game.wait_for_change(before, "a card in the panel", region=wg.REGIONS["card panel"], name="drawn")
        grip = self.a_point_on_the_card(drawn)

        # Pick the card up and hold it where it can be seen whole.
        finger_at_look = wg.canvas(LOOK_AT[0], LOOK_AT[1] - wg.DRAG_LIFT)
        game.press(grip)
        time.sleep(0.1)
        game.glide(grip, finger_at_look)
        held = game.wait_for_change(drawn, "the card lifted over the board", region=(0.0, 0.1, 0.5, 0.4),
                                    name="held")
        card = wg.card_cells(held, LOOK_AT)
        self.assertTrue(card, "the held card shows its cells")
        corner = wg.placement(card, free)
        self.assertIsNotNone(corner, "the card %s fits the free cells %s" % (sorted(card), sorted(free)))

        # Over the free cells, then let go.
        columns = max(i for i, _ in card) + 1
        rows = max(j for _, j in card) + 1
        lower_left = wg.cell_canvas(*corner)
        centre = (lower_left[0] + (columns - 1) * wg.CELL / 2, lower_left[1] + (rows - 1) * wg.CELL / 2)
        target = wg.canvas(centre[0], centre[1] - wg.DRAG_LIFT)
        game.glide(finger_at_look, target)
        cells = {(corner[0] + i, corner[1] + j) for i, j in card}
        game.wait_for_picture(lambda p: all(wg.board_cells(p).get(c) == "block" for c in cells),
                              "the highlight on the cells under the card", name="over-the-cells")
        game.release()

        # The block on its cells, and the attack label ("+ 0 ATK" before) counting it.
        game.wait_for_picture(
            lambda p: all(wg.board_cells(p).get(c) == "block" for c in cells) and
            p.difference(before, wg.REGIONS["atk text"]) > 0.02, "the block on its cells and the attack up",
            name="placed")

        game.close_window()
        self.assertEqual(game.wait_exit(), 0, game.output())
        board = game.record()["boardData"]
        used = [b["Value"] for b in board["allBlocks"] if b["Value"]["isUsed"]]
        self.assertEqual(len(used), 1, "the record holds the placed block")
        on_board = {(x, y) for x, column in enumerate(board["boardBlock"]) for y, block in enumerate(column)
                    if block == used[0]["Id"]}
        self.assertEqual(on_board, cells)

    @staticmethod
    def a_point_on_the_card(picture):
        """The lit point of the card panel nearest its middle (a card's cells are lit squares)."""
        mx, my = wg.POSITIONS["card panel"]
        points = [(x / picture.width, y / picture.height) for x, y, q in picture.pixels(wg.REGIONS["card panel"])
                  if max(q) > 120]
        return min(points, key=lambda f: (f[0] - mx) ** 2 + (f[1] - my) ** 2)


if __name__ == "__main__":
    wg.main()
