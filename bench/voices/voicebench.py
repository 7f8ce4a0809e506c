#!/usr/bin/env python3
"""How well a machine listener understands each character.

Every word of words.txt, every sentence of sentences.txt and the 26 letters are rendered
with wordlark-say (16 kHz) and recognised by pocketsphinx with its US English model:
words forced to one of the list (a JSGF grammar), letters forced to one letter name,
sentences through the open language model. Prints per character the word accuracy, the
sentence word error rate, the letters recognised, the first sound of a line (median and
worst), the real-time factor and the peak memory of the renderer.

    apt-get install pocketsphinx pocketsphinx-en-us
    python3 bench/voices/voicebench.py [--say build/wordlark/wordlark-say]
        [--characters Genie,Merlin,Peedy,Robby] [--engine auto|espeak|flite]
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
MODEL = "/usr/share/pocketsphinx/model/en-us"
LETTERS = {
    "a": "EY", "b": "B IY", "c": "S IY", "d": "D IY", "e": "IY", "f": "EH F", "g": "JH IY",
    "h": "EY CH", "i": "AY", "j": "JH EY", "k": "K EY", "l": "EH L", "m": "EH M", "n": "EH N",
    "o": "OW", "p": "P IY", "q": "K Y UW", "r": "AA R", "s": "EH S", "t": "T IY", "u": "Y UW",
    "v": "V IY", "w": "D AH B AH L Y UW", "x": "EH K S", "y": "W AY", "z": "Z IY",
}
# Wrong ways to say a letter, so that the listener can tell them: "a" as in "a cat", the
# British "zed".
NOT_LETTERS = {"uh": "AH", "zed": "Z EH D"}


def lines_of(path):
    with open(path, encoding="utf-8") as f:
        return [l.strip() for l in f if l.strip() and not l.startswith("#")]


def words_of(text):
    return re.sub(r"[^a-z' ]", " ", text.lower()).split()


def pad(folder, seconds=0.4):
    # The listener wants some silence around speech; the characters start at once.
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        with wave.open(path, "rb") as w:
            params, data = w.getparams(), w.readframes(w.getnframes())
        silence = b"\0\0" * int(params.framerate * seconds)
        with wave.open(path, "wb") as w:
            w.setparams(params)
            w.writeframes(silence + data + silence)


def render(say, character, engine, lines, folder, extra=()):
    os.makedirs(folder, exist_ok=True)
    listing = folder + ".txt"
    with open(listing, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    run = subprocess.run(
        ["/usr/bin/time", "-f", "maxrss %M", say, "--character", character, "--engine", engine,
         "--rate", "16000", "--lines", listing, "--out-dir", folder] + list(extra),
        capture_output=True, text=True, check=True,
        env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    stats = re.search(r"first sound median ([\d.]+) ms, max ([\d.]+) ms\s+real-time factor ([\d.]+)",
                      run.stdout)
    rss = re.search(r"maxrss (\d+)", run.stderr)
    pad(folder)
    return {"first": float(stats.group(1)), "worst": float(stats.group(2)),
            "rtf": float(stats.group(3)), "rss_mb": int(rss.group(1)) / 1024}


def recognise(folder, count, extra):
    ctl = folder + ".ctl"
    with open(ctl, "w") as f:
        f.write("".join("%04d\n" % (i + 1) for i in range(count)))
    hyp = folder + ".hyp"
    subprocess.run(["pocketsphinx_batch", "-ctl", ctl, "-cepdir", folder, "-cepext", ".wav",
                    "-adcin", "yes", "-adchdr", "44", "-hmm", MODEL + "/en-us", "-hyp", hyp] + extra,
                   capture_output=True, check=True)
    out = {}
    with open(hyp) as f:
        for line in f:
            m = re.match(r"(.*) \((\d+)", line.strip())
            if m:
                out[int(m.group(2))] = m.group(1).strip()
    return [out.get(i + 1, "") for i in range(count)]


def edit_distance(a, b):
    row = list(range(len(b) + 1))
    for i, x in enumerate(a, 1):
        prev, row[0] = row[0], i
        for j, y in enumerate(b, 1):
            prev, row[j] = row[j], min(row[j] + 1, row[j - 1] + 1, prev + (x != y))
    return row[len(b)]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--say", default="build/wordlark/wordlark-say")
    ap.add_argument("--characters", default="Genie,Merlin,Peedy,Robby")
    ap.add_argument("--engine", default="auto")
    ap.add_argument("--work", default=None, help="keep the rendered files here")
    ap.add_argument("--sets", default="words,sentences,letters")
    ap.add_argument("--say-options", default="", help="more wordlark-say options (--f0 230 ...)")
    args = ap.parse_args()
    say = os.path.abspath(args.say)
    work = args.work or tempfile.mkdtemp(prefix="wordlark-voices-")
    os.makedirs(work, exist_ok=True)

    words = sorted(set(lines_of(os.path.join(HERE, "words.txt"))))
    sentences = lines_of(os.path.join(HERE, "sentences.txt"))
    letters = sorted(LETTERS)
    with open(os.path.join(MODEL, "cmudict-en-us.dict")) as f:
        known = {l.split()[0] for l in f}
    missing = [w for w in words if w not in known]
    if missing:
        sys.exit("not in the listener's dictionary: " + " ".join(missing))
    grammar = os.path.join(work, "words.gram")
    with open(grammar, "w") as f:
        f.write("#JSGF V1.0;\ngrammar words;\npublic <w> = %s ;\n" % " | ".join(words))
    letter_dict = os.path.join(work, "letters.dict")
    letter_gram = os.path.join(work, "letters.gram")
    names = dict(LETTERS, **NOT_LETTERS)
    with open(letter_dict, "w") as f:
        f.write("".join("%s %s\n" % kv for kv in names.items()))
    with open(letter_gram, "w") as f:
        f.write("#JSGF V1.0;\ngrammar letters;\npublic <l> = %s ;\n" % " | ".join(names))

    print("%-8s %8s %8s %8s %12s %12s %8s %8s" % ("voice", "words", "WER", "letters",
                                                   "first (ms)", "worst (ms)", "RTF", "MB"))
    for character in args.characters.split(","):
        base = os.path.join(work, character + "-" + args.engine)
        sets = args.sets.split(",")
        extra = args.say_options.split()
        dictionary = ["-dict", os.path.join(MODEL, "cmudict-en-us.dict")]
        stats = []
        row = {"words": "-", "wer": "-", "letters": "-", "wrong": ""}
        if "words" in sets:
            stats.append(render(say, character, args.engine, words, base + "-words", extra))
            heard = recognise(base + "-words", len(words), dictionary + ["-jsgf", grammar])
            row["words"] = "%.1f%%" % (100.0 * sum(h == x for h, x in zip(heard, words)) / len(words))
        if "sentences" in sets:
            stats.append(render(say, character, args.engine, sentences, base + "-sentences", extra))
            heard = recognise(base + "-sentences", len(sentences),
                              dictionary + ["-lm", os.path.join(MODEL, "en-us.lm.bin")])
            errors = sum(edit_distance(words_of(r), words_of(h)) for r, h in zip(sentences, heard))
            row["wer"] = "%.2f" % (errors / sum(len(words_of(r)) for r in sentences))
        if "letters" in sets:
            stats.append(render(say, character, args.engine, letters, base + "-letters", extra))
            heard = recognise(base + "-letters", len(letters),
                              ["-dict", letter_dict, "-jsgf", letter_gram])
            row["letters"] = "%d/26" % sum(h == x for h, x in zip(heard, letters))
            row["wrong"] = " ".join("%s>%s" % (x, h or "-") for h, x in zip(heard, letters) if h != x)
        firsts = sorted(x["first"] for x in stats)
        print("%-8s %8s %8s %8s %12.2f %12.2f %8.4f %8.0f   letters missed: %s" % (
            character, row["words"], row["wer"], row["letters"], firsts[len(firsts) // 2],
            max(x["worst"] for x in stats), sum(x["rtf"] for x in stats) / len(stats),
            max(x["rss_mb"] for x in stats), row["wrong"]))
        sys.stdout.flush()
    if not args.work:
        print("files in", work)


if __name__ == "__main__":
    main()
