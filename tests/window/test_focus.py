"""Another window taking the focus pauses the battle; coming back resumes it where it stood."""

import time

import windowgame as wg

# Pictures of a battle in play this far apart differ; while paused they must not.
WATCH = 1.5


class Focus(wg.WindowCase):
    def test_losing_focus_pauses_the_battle_and_regaining_it_resumes_it(self):
        wg.write_record(self.data_dir, wg.returning_player(level=1))
        game = self.start()
        game.wait_for_picture(wg.board_shown, "the board screen")
        game.tap("start")
        game.wait_for_picture(wg.battle_shown, "the battle")
        in_play = game.picture("in-play")
        time.sleep(WATCH)
        moved = game.picture("in-play-later")
        played = moved.difference(in_play)
        self.assertGreater(played, 0.01, "the battle moves while it has the focus")

        # Another window takes the focus: the game reports the pause ("Exit") and saves.
        game.display.open_other_window()
        wg.wait_until(lambda: '"name":"Exit"' in game.analytics(), 20, "the pause's report")
        paused = game.picture("paused")
        time.sleep(WATCH)
        still = game.picture("still-paused")
        self.assertLess(still.difference(paused), 0.001, "nothing moves while paused")
        self.assertIsNotNone(game.record(), "the pause saved the record")

        # Back to the game: it moves again, from where it stood (not the paused time later).
        game.activate()
        resumed = game.wait_for_change(still, "the battle moving again", share=0.0005, timeout=20,
                                       name="resumed")
        self.assertLess(resumed.difference(still), played / 2,
                        "the first picture after the pause is close to the paused one")
        game.close_window()
        self.assertEqual(game.wait_exit(), 0, game.output())


if __name__ == "__main__":
    wg.main()
