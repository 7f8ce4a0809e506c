#!/usr/bin/env python3
"""Renders each character's greeting line, a dictated word with its sentence, a word spelled
out and the four lines of the parade song (sung for a child called Sam) with the program's
own speech, through wordlark-say, to docs/characters/voices/<Name>-greeting.wav,
<Name>-dictation.wav, <Name>-spelling.wav and <Name>-song-<n>.wav, and prints the pitch of
every sung word.

    python3 generators/characters/voice_samples.py [path/to/wordlark-say]

(default: build/wordlark/wordlark-say; build it with `cmake --build build --target wordlark-say`).
"""
import os
import subprocess
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
GREETING = "Well hello there, nice to see you again."
# As the spelling test says a word: its number, the word, its sentence; and spelled out.
DICTATION = "Here is word number 3. \\pau=400\\ ship \\pau=400\\ The ship sails on the sea."
SPELLING = "".join(letter + "\\pau=150\\" for letter in "ship")
NAME = "Sam"

# The song's pieces, exactly as the results parade sings them.
BS = "\\"
A = BS + 'Chr="Monotone"' + BS + BS + 'Map="' + BS + "Pit=160" + BS + BS + "Spd=120" + BS + "For" \
    + BS + "Pit=180" + BS + BS + "Spd=130" + BS


def notes(*pairs):
    out = ""
    for word, pit, spd in pairs:
        out += f"{word}{BS}Pit={pit}{BS}{BS}Spd={spd}{BS}"
    return out


B1 = "'s" + BS + "Pit=180" + BS + BS + "Spd=150" + BS + notes(
    ("a", 230, 100), ("jolly", 200, 140), ("good", 220, 60), ("per", 200, 160)) + 'son,"="For '
B2 = "'s" + BS + "Pit=180" + BS + BS + "Spd=150" + BS + notes(
    ("a", 230, 100), ("jolly", 200, 140), ("good", 220, 60), ("per", 250, 80),
    ("er", 280, 160)) + 'son,"="For '
C1 = ' a jolly good person."' + BS
C2 = ' a jolly good person!"' + BS
D = (BS + 'Chr="Monotone"' + BS + BS + 'Map="' + BS + "Pit=240" + BS + BS + "Spd=80" + BS
     + notes(("Which", 160, 180), ("nobody", 150, 150), ("can", 130, 100)) + 'deny,"="Which nobody can deny"'
     + BS)
SONG = [A + NAME + B1 + NAME + C1, A + NAME + B1 + NAME + C2, A + NAME + B2 + NAME + C2, D]


def main():
    say = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "wordlark", "wordlark-say")
    out_dir = os.path.join(ROOT, "docs", "characters", "voices")
    os.makedirs(out_dir, exist_ok=True)
    env = dict(os.environ, WORDLARK_HOME=os.path.join(ROOT, "assets"), QT_QPA_PLATFORM="offscreen")
    for name in ("Genie", "Robby", "Merlin", "Peedy"):
        lines = [("greeting", GREETING), ("dictation", DICTATION), ("spelling", SPELLING)] + [(f"song-{i}", s) for i, s in enumerate(SONG, 1)]
        for label, text in lines:
            out = os.path.join(out_dir, f"{name}-{label}.wav")
            r = subprocess.run([say, "--character", name, "--out", out, "--report", text], env=env,
                               capture_output=True, text=True, check=True)
            words = [l.split() for l in r.stdout.splitlines()[1:]]
            report = " ".join(f"{w[-1]}:{w[2]}" for w in words if len(w) >= 5 and w[3] == "Hz")
            print(f"{name} {label}: {report}")


if __name__ == "__main__":
    main()
