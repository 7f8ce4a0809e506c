#!/usr/bin/env python3
"""Writes the four Wordlark characters: assets/characters/<Name>.svg (the artwork, one
top-level group per part) and <Name>.wlc (parts, slots, voice and keyframed animations).

    python3 generators/characters/make_characters.py [output folder]

The committed files are what the program loads; this script is how they were made. Poses are
written as hand targets and solved for the two arm bones, so one set of animations serves four
differently built characters.
"""
import os
import sys

from characters_art import ALL
from rig import build_animations, write


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "characters")
    os.makedirs(folder, exist_ok=True)
    for make in ALL:
        c, extras = make()
        write(c, build_animations(c, extras), folder)
        print(c.name)


if __name__ == "__main__":
    main()
