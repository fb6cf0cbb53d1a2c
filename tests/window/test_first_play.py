"""A first start, played as a new player plays it: the terms, the first battle, the tutorial."""

import windowgame as wg


class FirstPlay(wg.WindowCase):
    def test_one_click_on_agree_opens_the_first_battle(self):
        game = self.start()
        game.wait_for_picture(wg.privacy_shown, "the terms screen", name="terms")
        game.tap("agree")
        game.wait_for_picture(wg.battle_shown, "the first battle after one click on Agree", timeout=20,
                              name="first-battle")
        game.close_window()
        self.assertEqual(game.wait_exit(), 0, game.output())
        self.assertEqual(game.record()["setupData"]["haveAcceptPrevacy"], 1)

    def test_taps_at_a_persons_pace_win_level_one_and_return_shows_the_kill_coins(self):
        game = self.start()
        game.wait_for_picture(wg.privacy_shown, "the terms screen")
        game.tap("agree")
        game.wait_for_picture(wg.battle_shown, "the first battle", timeout=20, name="battle")
        settlement = self.play_battle_to_settlement(game)
        settlement.save_png(game.shot_path("settlement"))
        self.assertEqual(wg.settlement_title(settlement), "Victory")
        coins = game.kill_coins()
        self.assertGreater(coins or 0, 0, "the settlement reports the battle's kill coins")

        # The first win's tutorial lights Return.
        game.tap("return")
        board = game.wait_for_picture(
            lambda p: wg.board_shown(p) and wg.coin_digits(p) == len(str(coins)),
            "the board with the kill coins on its counter", name="board")
        self.assertEqual(wg.coin_digits(board), len(str(coins)))
        game.close_window()
        self.assertEqual(game.wait_exit(), 0, game.output())
        record = game.record()
        self.assertEqual(record["coin"], coins)
        self.assertEqual(record["gameLevel"], 2)


if __name__ == "__main__":
    wg.main()
