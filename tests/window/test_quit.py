"""Ending the game as people do: the window manager's close button, or SIGTERM (log-out, kill)."""

import windowgame as wg

WAYS = ("close", "signal")


def end(game, way):
    if way == "close":
        game.close_window()
    else:
        game.signal()
    return game.wait_exit(timeout=20)


class Quit(wg.WindowCase):
    def test_on_the_terms_screen_nothing_but_the_settings_is_saved(self):
        for way in WAYS:
            with self.subTest(way=way):
                self.fresh_data_dir()
                game = self.start()
                game.wait_for_picture(wg.privacy_shown, "the terms screen", name="terms-" + way)
                self.assertEqual(end(game, way), 0, game.output())
                self.assertIn("quit before the terms were agreed to", game.output())
                self.assertNotIn("started", game.output())
                self.assertIsNone(game.record(), "no record before the terms are agreed to")

    def test_on_the_board_the_record_is_kept(self):
        self.check_the_record_is_kept(in_battle=False)

    def test_in_a_battle_the_record_is_kept(self):
        self.check_the_record_is_kept(in_battle=True)

    def check_the_record_is_kept(self, in_battle):
        for way in WAYS:
            with self.subTest(way=way):
                self.fresh_data_dir()
                wg.write_record(self.data_dir, wg.returning_player(level=3, coin=120))
                game = self.start()
                game.wait_for_picture(wg.board_shown, "the board screen", name="board-" + way)
                if in_battle:
                    game.tap("start")
                    game.wait_for_picture(wg.battle_shown, "the battle", name="battle-" + way)
                self.assertEqual(end(game, way), 0, game.output())
                self.assertIn("release: save", game.output(), "the quit saved the record")
                record = game.record()
                self.assertEqual((record["gameLevel"], record["coin"]), (3, 120))


    def test_while_the_window_is_away_a_signal_still_ends_the_game(self):
        wg.write_record(self.data_dir, wg.returning_player(level=3, coin=120))
        game = self.start()
        game.wait_for_picture(wg.board_shown, "the board screen")
        game.display.open_other_window()
        wg.wait_until(lambda: '"name":"Exit"' in game.analytics(), 20, "the pause's report")
        self.assertEqual(end(game, "signal"), 0, game.output())
        self.assertIn("release: save", game.output())


if __name__ == "__main__":
    wg.main()
