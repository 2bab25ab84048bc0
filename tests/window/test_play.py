"""Playing as a player does: walking, pushing, taking steps back, restarting,
the speed and sound keys, leaving, and solving levels by key presses."""

import os
import unittest

from harness import (BEST_STRIP_TEXT, CLOBBER_COLOUR, FEWEST_STRIP_TEXT, SOURCE, Image,
                     WindowTestCase, board_shows, cell_origin, changed_from,
                     complete_panel_shows, decode_progress, install_levels,
                     install_progress, read_levels, region_differs, shipped_solution,
                     SHIPPED_LEVELS, TWO_PUSH_LEVELS, strip_line_is)

# A level file of our own, so the tests do not depend on the shipped levels.
# Level 1: the worker has a box to its right and a target two cells beyond it.
TEST_LEVELS = TWO_PUSH_LEVELS
install_test_levels = install_levels(TEST_LEVELS)


# Window rectangles of HUD elements and cells (x1, y1, x2, y2).
COUNTER = (440, 5, 521, 34)
SPEED_LINE = (50, 5, 160, 30)
SOUND_ICON = (580, 0, 630, 30)
RESTART_BUTTON = (860, 15)
RESTART_AREA = (820, 6, 900, 28)


def solve_with_a_redo(s, moves, solution, until, what):
    """Plays `moves` with the first push taken back and put back: two pushes
    more than the solution, the same steps."""
    first_push = next(i for i, letter in enumerate(solution) if letter.isupper())
    s.play_keys(moves[:first_push + 1])
    pushed = s.wait_still()
    s.press("BackSpace", until=changed_from(pushed), what="the step back")
    undone = s.wait_still()
    s.press("BackSpace", modifier="Shift_L", until=changed_from(undone), what="the redo")
    s.play_keys(moves[first_push + 1:-1])
    return s.press(moves[-1], until=until, what=what)


def cell_rect(c, r):
    x, y = cell_origin(c, r)
    return x + 5, y + 5, x + 45, y + 45


class PlayTest(WindowTestCase):
    def test_push_undo_redo_restart(self):
        with self.session(media_edit=install_test_levels) as s:
            s.find_window()
            start = s.wait_still()
            s.screenshot("start")
            box_cell, beyond = cell_rect(8, 6), cell_rect(9, 6)

            s.press("Right", until=changed_from(start), what="the push")
            pushed = s.wait_still()
            s.screenshot("pushed")
            self.assertTrue(region_differs(start, pushed, *COUNTER), "the push counter did not change")
            self.assertTrue(region_differs(start, pushed, *beyond), "the box did not arrive")

            # Held, Backspace takes a step back in every idle pass: up as soon as one shows.
            s.press("BackSpace", until=changed_from(pushed), what="the step back")
            undone = s.wait_still()
            s.screenshot("undone")
            self.assertFalse(region_differs(start, undone, *box_cell), "the box is not back")
            self.assertFalse(region_differs(start, undone, *beyond))
            # Taking a push back counts as a push: 1, then 2.
            self.assertTrue(region_differs(pushed, undone, *COUNTER))

            # Shift+Backspace puts the push back, and it counts again: 3.
            s.press("BackSpace", modifier="Shift_L", until=changed_from(undone), what="the redo")
            redone = s.wait_still()
            s.screenshot("redone")
            self.assertFalse(region_differs(pushed, redone, *box_cell), "the worker is not back")
            self.assertFalse(region_differs(pushed, redone, *beyond), "the box is not back")
            self.assertTrue(region_differs(undone, redone, *beyond))
            self.assertTrue(region_differs(pushed, redone, *COUNTER), "the redo did not count")
            self.assertTrue(region_differs(undone, redone, *COUNTER), "the redo did not count")

            s.press("BackSpace", until=changed_from(redone), what="the step back again")
            undone = s.wait_still()
            self.assertFalse(region_differs(start, undone, *beyond), "Backspace after a redo")

            s.press("Down", until=changed_from(undone), what="a step down")
            moved = s.wait_still()
            s.press("r", until=changed_from(moved), what="the restart")
            restarted = s.wait_still()
            s.screenshot("restarted")
            self.assertFalse(region_differs(start, restarted, 0, 0, 1020, 710),
                             "restart does not show the level as it began")

            # Push, take back, push by key: the picture the redo showed,
            # counter (3) and all. The key's step leaves nothing to redo.
            s.press("Right", until=changed_from(restarted), what="the push")
            pushed = s.wait_still()
            s.press("BackSpace", until=changed_from(pushed), what="the step back")
            undone = s.wait_still()
            s.press("Right", until=changed_from(undone), what="the push by key")
            pushed_by_key = s.wait_still()
            self.assertFalse(region_differs(redone, pushed_by_key, 0, 0, 1020, 710),
                             "the redo does not show what the push by key shows")
            s.press("BackSpace", modifier="Shift_L")
            self.assertFalse(region_differs(pushed_by_key, s.wait_still(), 0, 0, 1020, 710),
                             "a redo after a new step")

    def test_restart_button_lights_up_and_restarts(self):
        with self.session(media_edit=install_test_levels) as s:
            s.find_window()
            start = s.wait_still()
            s.press("Right", until=changed_from(start), what="the push")
            s.wait_still()
            s.xdotool("mousemove", "--window", s.window, *RESTART_BUTTON)
            hovered = s.wait_still()
            s.screenshot("restart-hovered")
            self.assertTrue(region_differs(start, hovered, *RESTART_AREA), "no highlight under the pointer")
            s.click(*RESTART_BUTTON, until=changed_from(hovered), what="the restart")
            s.xdotool("mousemove", "--window", s.window, 300, 600)
            restarted = s.wait_still()
            self.assertFalse(region_differs(start, restarted, 0, 0, 1020, 710),
                             "the restart button does not show the level as it began")

    def test_speed_and_sound_keys_show_and_are_saved(self):
        with self.session(media_edit=install_test_levels) as s:
            s.find_window()
            start = s.wait_still()
            # S and M wait for their release, so the change shows only after it.
            s.press("s")
            s.wait_picture(lambda image: region_differs(start, image, *SPEED_LINE), "the speed line to change")

            def icon_brightness(image):
                x1, y1, x2, y2 = SOUND_ICON
                return sum(sum(image.pixel(x, y)) for x in range(x1, x2) for y in range(y1, y2))
            before = icon_brightness(start)
            s.press("m")
            s.wait_picture(lambda image: icon_brightness(image) < before * 0.95, "the sound icon to darken")
            s.wait_still()
            s.screenshot("muted")

            self.assertEqual(s.press_to_leave(), 0)
            with open(s.path("media/dane.txt"), "rb") as f:
                self.assertEqual(decode_progress(f.read()), "0.001 3 1 1 1")
            self.assertFalse(os.path.exists(s.path("xh.txt")))

    def test_solving_levels_by_key_presses_unlocks_the_next(self):
        with self.session(media_edit=install_test_levels) as s:
            s.find_window()
            s.wait_still()
            # Level 1: push the box two cells right onto the target; the
            # result panel waits for Enter.
            s.play_keys(["Right"])
            s.press("Right", until=complete_panel_shows, what="the level-complete panel")
            level_two = read_levels(s.path("media/mapy30.txt"))[1]
            sheet = Image.load(s.path("media/gr.png"))
            s.press("Return", until=lambda image: not complete_panel_shows(image), what="the panel to go")
            s.wait_picture(lambda image: board_shows(image, level_two, sheet), "level 2's board")
            s.screenshot("level-2")
            self.assertEqual(s.press_to_leave(), 0)
            with open(s.path("media/dane.txt"), "rb") as f:
                self.assertEqual(decode_progress(f.read()), "0.002 2 0 2 2")

    def test_level_without_targets_is_played_not_solved(self):
        # Counted as solved, such a level would save in every pass.
        without_targets = [["#####", "#@$ #", "#####"], TEST_LEVELS[1]]
        with self.session(media_edit=install_levels(without_targets)) as s:
            s.find_window()
            level_one = read_levels(s.path("media/mapy30.txt"))[0]
            sheet = Image.load(s.path("media/gr.png"))
            still = s.wait_still()
            s.screenshot("no-targets")
            self.assertTrue(board_shows(still, level_one, sheet), "level 1 is not on screen")
            self.assertFalse(complete_panel_shows(still), "counted as solved")
            self.assertFalse(os.path.exists(s.path("media/dane.txt")), "saved while playing")
            self.assertEqual(s.press_to_leave(), 0)
            with open(s.path("media/dane.txt"), "rb") as f:
                self.assertEqual(decode_progress(f.read()), "0.002 2 0 1 1")

    def test_play_screen_needs_no_kept_back_buffer(self):
        # Drivers may hand back a back buffer with anything in it after a flip;
        # the switch fills it with a loud colour, which must never be seen.
        with self.session(media_edit=install_test_levels, env={"BRUMLAKI_CLOBBER_BACKBUFFER": "1"}) as s:
            s.find_window()
            start = s.wait_still()
            moving = s.press("Right", until=changed_from(start), what="the step")
            for moment, image in (("moving", moving), ("still", s.wait_still())):
                self.assertEqual(image.count_colour(CLOBBER_COLOUR, tolerance=2), 0, moment)

    def test_unlocked_level_beyond_the_last_starts_at_level_one(self):
        with self.session(media_edit=install_progress("0.002 2 0 31 1")) as s:
            s.find_window()
            level = read_levels(SHIPPED_LEVELS)[0]
            sheet = Image.load(os.path.join(SOURCE, "media", "gr.png"))
            s.wait_picture(lambda image: board_shows(image, level, sheet), "level 1's board")
            self.assertEqual(s.press_to_leave(), 0)
            with open(s.path("media/dane.txt"), "rb") as f:
                self.assertEqual(decode_progress(f.read()), "0.002 2 0 1 1")

    def test_shipped_levels_solved_keep_the_best_result_across_runs(self):
        solution = shipped_solution(self)
        keys = {"u": "Up", "d": "Down", "l": "Left", "r": "Right"}
        moves = [keys[letter.lower()] for letter in solution]
        pushes = sum(letter.isupper() for letter in solution)
        with self.session() as s:
            s.find_window()
            s.wait_still()
            s.play_keys(moves[:-1])
            panel = s.press(moves[-1], until=complete_panel_shows, what="the level-complete panel")
            s.screenshot("level-1-in-fewest-pushes")
            # The first solve sets the record, and it needed the fewest pushes
            # the shipped table proves: both lines in gold.
            strip_line_is(self, panel, BEST_STRIP_TEXT, gold=True)
            strip_line_is(self, panel, FEWEST_STRIP_TEXT, gold=True)
            with open(os.path.join(SOURCE, "media", "solutions.txt")) as f:
                table = {line.split()[0]: line.split()[1] for line in f if line[:1].isdigit()}
            self.assertEqual(table["1"], str(pushes), "the shipped table's optimum of level 1")

            # Level 2 with a push taken back and redone: two pushes more than
            # the fewest, so the fewest line tells them without the mark.
            level_two = read_levels(SHIPPED_LEVELS)[1]
            sheet = Image.load(os.path.join(SOURCE, "media", "gr.png"))
            s.press("Return", until=lambda image: board_shows(image, level_two, sheet), what="level 2")
            solution_two = shipped_solution(self, 2)
            panel = solve_with_a_redo(s, [keys[letter.lower()] for letter in solution_two], solution_two,
                                      complete_panel_shows, "level 2's panel")
            s.screenshot("level-2-with-a-redo")
            strip_line_is(self, panel, BEST_STRIP_TEXT, gold=True)
            strip_line_is(self, panel, FEWEST_STRIP_TEXT, gold=False)

            self.assertEqual(s.press_to_leave(), 0)
            with open(s.path("media/dane.txt"), "rb") as f:
                self.assertEqual(decode_progress(f.read()).split()[3], "3")
            with open(s.path("media/records.txt")) as f:
                records = f.read()
        lines = records.splitlines()
        self.assertEqual(lines[0], "brumlaki records 1")
        self.assertEqual(len(lines), 3, records)
        # Each line: key, the push counter, the steps and the steps themselves,
        # which are the solution's walk and pushes as letters.
        kept = {(int(pushes_kept), int(count), steps) for _, pushes_kept, count, steps in
                (line.split() for line in lines[1:])}
        letters = str.maketrans("udlrUDLR", "GDLPGDLP")
        self.assertIn((pushes, len(solution), solution.translate(letters)), kept)
        self.assertIn((sum(c.isupper() for c in solution_two) + 2, len(solution_two),
                       solution_two.translate(letters)), kept)

        # Another run solves level 1 again with two pushes more: the best
        # stays, the strip tells it without the mark, the file is unchanged.
        def keep_records(media):
            with open(os.path.join(media, "records.txt"), "w") as f:
                f.write(records)
        with self.session(run="another-run", media_edit=keep_records) as s:
            s.find_window()
            s.wait_still()
            panel = solve_with_a_redo(s, moves, solution, complete_panel_shows, "the level-complete panel")
            s.screenshot("level-1-again-with-more-pushes")
            strip_line_is(self, panel, BEST_STRIP_TEXT, gold=False)
            strip_line_is(self, panel, FEWEST_STRIP_TEXT, gold=False)
            self.assertEqual(s.press_to_leave(), 0)
            with open(s.path("media/records.txt")) as f:
                self.assertEqual(f.read(), records)


if __name__ == "__main__":
    unittest.main()
