"""A minute of the long random play (soak.py): random keys, clicks and window
sizes on every screen, with kills at random moments; nothing stored may be
torn and the sanitized game may report nothing."""

import unittest

from harness import WindowTestCase
from soak import Soak

SHORT_SOAK_SECONDS = 60


class SoakTest(WindowTestCase):
    def test_a_minute_of_random_play_with_kills(self):
        soak = Soak(SHORT_SOAK_SECONDS, seed=20261216)
        self.assertTrue(soak.run(), "\n".join(soak.failures))


if __name__ == "__main__":
    unittest.main()
