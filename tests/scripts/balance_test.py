"""scripts/balance's summary: given-up games are counted apart from the win rate."""
import importlib.machinery
import importlib.util
import pathlib
import sys
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
loader = importlib.machinery.SourceFileLoader("balance", str(ROOT / "scripts" / "balance"))
found = importlib.util.spec_from_loader("balance", loader)
balance = importlib.util.module_from_spec(found)
loader.exec_module(balance)


def game(role, result, screens, level=2):
    return {"level": level, "role": role, "result": result, "screens": screens, "gameSeconds": 10.0,
            "firstKillSeconds": 5.0, "botSeconds": 20.0, "botStuckSeconds": 0.0, "coinsEarned": 100,
            "deaths": {}}


PLAY = ["ShowRoleGUI", "GamePlayGUI"]


class LeftForHomeTest(unittest.TestCase):
    def test_screens_that_mean_the_game_was_given_up(self):
        cases = [
            ("paused, then home", "loss", PLAY + ["SettingGUI", "HomeGUI"], True),
            ("paused, then the prize box", "loss", PLAY + ["SettingGUI", "PrizeGUI"], True),
            ("paused and resumed, then died", "loss", PLAY + ["SettingGUI", "LoseGUI", "HomeGUI"], False),
            ("died, then settings from home", "loss", PLAY + ["LoseGUI", "HomeGUI", "SettingGUI", "HomeGUI"], False),
            ("paused, resumed and won", "win", PLAY + ["SettingGUI", "WinGUI", "HomeGUI"], False),
            ("revived, paused, then home", "loss", PLAY + ["LoseGUI", "GamePlayGUI", "SettingGUI", "HomeGUI"], True),
            ("no screens at all", "loss", [], False),
        ]
        for name, result, screens, left in cases:
            with self.subTest(name):
                self.assertEqual(balance.left_for_home(game("Seeker", result, screens)), left)

    def test_the_win_rate_leaves_given_up_games_out(self):
        games = [game("Seeker", "win", PLAY + ["WinGUI"]),
                 game("Seeker", "win", PLAY + ["WinGUI"]),
                 game("Seeker", "loss", PLAY + ["SettingGUI", "HomeGUI"]),
                 game("Seeker", "loss", PLAY + ["LoseGUI"])]
        (row,) = balance.summarise(games, records=3)
        self.assertEqual((row["record"], row["games"], row["left"], row["wins"]), (3, 4, 1, 2))
        self.assertAlmostEqual(row["rate"], 2 / 3)
        self.assertAlmostEqual(row["coins"], 100.0)

    def test_a_row_of_given_up_games_only_divides_by_nothing(self):
        (row,) = balance.summarise([game("Hider", "loss", PLAY + ["SettingGUI", "HomeGUI"])], records=3)
        self.assertEqual((row["games"], row["left"], row["rate"]), (1, 1, 0.0))


if __name__ == "__main__":
    sys.exit(unittest.main())
