"""A short turn of the soak scenario (see soak.py) as a regular test: two
instances, a few dozen random edits, switches and saves on one folder."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from locking_session import harness  # noqa: E402
from soak import run  # noqa: E402

harness.main(lambda s: run(s, 20, 14))
