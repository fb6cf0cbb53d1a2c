"""A returning player at level 2 with the mouse: win, Next to level 3, back to the board."""

import windowgame as wg


class Levels(wg.WindowCase):
    def test_next_starts_the_following_level_and_back_returns_to_the_board(self):
        wg.write_record(self.data_dir, wg.returning_player(level=2, coin=0))
        game = self.start()
        game.wait_for_picture(wg.board_shown, "the board screen", name="board-level-2")
        game.tap("start")
        level_two = game.wait_for_picture(wg.battle_shown, "the battle of level 2", name="level-2")
        settlement = self.play_battle_to_settlement(game)
        settlement.save_png(game.shot_path("level-2-settlement"))
        self.assertEqual(wg.settlement_title(settlement), "Victory")
        coins = game.kill_coins()

        game.tap("next")
        level_three = game.wait_for_picture(wg.battle_shown, "the battle of level 3 after Next", name="level-3")
        self.assertGreater(level_three.difference(level_two, wg.REGIONS["level tips"]), 0.005,
                           "the level label changed")
        game.tap("back")
        game.wait_for_picture(lambda p: wg.board_shown(p) and wg.coin_digits(p) == len(str(coins)),
                              "the board with level 2's coins", name="board-level-3")
        game.close_window()
        self.assertEqual(game.wait_exit(), 0, game.output())
        record = game.record()
        self.assertEqual(record["gameLevel"], 3, "level 3 is still to be won")
        self.assertGreaterEqual(record["coin"], coins, "level 2's coins, and any level 3 paid before Back")


if __name__ == "__main__":
    wg.main()
