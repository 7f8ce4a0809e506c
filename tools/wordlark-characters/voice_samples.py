#!/usr/bin/env python3
"""Renders each character's greeting line with its voice to docs/characters/voices/, using
the espeak-ng command line (which has no range setting; the program also sets the range).

    python3 tools/wordlark-characters/voice_samples.py
"""
import json
import os
import subprocess

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
LINE = "Well hello there, nice to see you again."

for name in ("Genie", "Robby", "Merlin", "Peedy"):
    with open(os.path.join(ROOT, "assets", "characters", f"{name}.wlc")) as fh:
        v = json.load(fh)["voice"]
    voice = v["voice"] + ("+" + v["variant"] if v.get("variant") else "")
    out = os.path.join(ROOT, "docs", "characters", "voices", f"{name}-greeting.wav")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    subprocess.run(["espeak-ng", "-v", voice, "-p", str(v["pitch"]), "-s", str(v["rate"]),
                    "-w", out, LINE], check=True)
    print(out)
