"""Soak: two organizer instances take turns on one program folder with random
edits, category switches and saves in the first three categories. Every text
an instance was seen to save must still be in the files at the end, no file
may stay marked, no category file may be broken, no temporary file left.

    PYTHONPATH=tests/e2e python3 tests/e2e/locking/soak.py [ACTIONS [SEED]]

Prints the counts (a few hundred actions take several minutes)."""

import os
import random
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from locking_session import *  # noqa: F401,F403
from locking_session import harness

CATEGORIES = (1, 2, 3)
JOURNAL = []


class Instance:
    def __init__(self, name, app, win):
        self.name = name
        self.app = app
        self.win = win
        self.category = 1
        self.pending = []  # texts typed into the shown category, not yet saved


def category_name(n):
    return category_file(n)


def wait_saved(s, instance, counts, saved):
    """The instance's pending texts reach the file of its category."""
    if not instance.pending:
        return
    name = category_name(instance.category)
    texts = list(instance.pending)
    try:
        s.wait_for(lambda: s.exists(name) and all(t.encode() in saved_text(s, name) for t in texts), 20,
                   f"{instance.name}'s texts {texts} in {name}")
    except harness.Failure:
        front(s, instance.win)
        s.screenshot(f"lost-{instance.name}")
        for line in JOURNAL[-12:]:
            print(line, file=sys.stderr)
        raise
    saved.setdefault(name, []).extend(texts)
    counts["texts saved"] += len(texts)
    instance.pending.clear()


def edit(s, instance, other, counts, serial):
    # A single key first: it may be answered by the write-protection
    # question (OK keeps the other's marker) or be dropped by a reload.
    type_text(s, instance.win, "#")
    time.sleep(0.6)
    if question_windows(s, instance.app):
        answer_question(s, instance.app, ignore=False)
        counts["edits refused"] += 1
        JOURNAL.append("   refused at the probe")
        return
    text = f"{instance.name}{serial:04d}"
    type_text(s, instance.win, f" {text} ")
    time.sleep(0.3)
    if question_windows(s, instance.app):
        # The probe key was dropped by a reload, and the other instance took
        # the category meanwhile: nothing of this edit was made.
        answer_question(s, instance.app, ignore=False)
        counts["edits refused"] += 1
        return
    instance.pending.append(text)
    counts["edits made"] += 1


def run(s, actions, seed):
    rng = random.Random(seed)
    prepare_folder(s)
    instances = []
    for name in ("A", "B"):
        app, win = start_instance(s)
        instances.append(Instance(name, app, win))
    time.sleep(2)
    counts = {"actions": 0, "edits made": 0, "edits refused": 0, "saves": 0, "switches": 0, "texts saved": 0}
    saved = {}
    started = time.time()
    for serial in range(actions):
        instance = rng.choice(instances)
        other = instances[1] if instance is instances[0] else instances[0]
        action = rng.choices(("edit", "save", "switch"), weights=(5, 2, 2))[0]
        counts["actions"] += 1
        JOURNAL.append(f"{serial}: {instance.name} {action} in category {instance.category}, "
                       f"pending {instance.pending}, marked {marked_files(s)}")
        if action == "edit":
            edit(s, instance, other, counts, serial)
        elif action == "save":
            front(s, instance.win)
            s.key("ctrl+s", window=instance.win)
            counts["saves"] += 1
            wait_saved(s, instance, counts, saved)
        else:
            target = rng.choice([c for c in CATEGORIES if c != instance.category])
            click(s, instance.win, button(target))
            counts["switches"] += 1
            wait_saved(s, instance, counts, saved)
            instance.category = target
            time.sleep(0.3)
    for instance in instances:
        front(s, instance.win)
        s.key("alt+F4", window=instance.win)
        s.check_equal(instance.app.wait_exit(40), 0, f"{instance.name}'s exit code")
        wait_saved(s, instance, counts, saved)

    missing = [(name, t) for name, texts in saved.items() for t in texts if t.encode() not in saved_text(s, name)]
    s.check_equal(missing, [], "saved texts missing from the files")
    s.check_equal(marked_files(s), [], "files left marked")
    s.check_equal(leftovers(s), [], "temporary files left")
    for n in CATEGORIES:
        if s.exists(category_name(n)):
            s.check(complete_category(s.read(category_name(n))), f"{category_name(n)} complete")
    counts["seconds"] = round(time.time() - started)
    print("soak:", ", ".join(f"{k} {v}" for k, v in counts.items()))


if __name__ == "__main__":
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 300
    seed = int(sys.argv[2]) if len(sys.argv) > 2 else 20261224
    harness.main(lambda s: run(s, count, seed))
