#!/usr/bin/env python3
"""Cuts the real movies into small valid seed movies for fuzz_movie.

    cut_movies.py MOVIES_DIR OUT_DIR

The launcher movie is small and becomes one seed whole. The course movie is
far too large to fuzz at speed (and libFuzzer cuts every input to -max_len),
so it is cut into one movie per clip class: the class's symbol as the main
timeline and every symbol it reaches through placements, button parts and
frame sounds. A class whose movie is still larger than BUDGET bytes is cut
once more along its own timeline: each piece keeps the class's frame count
(its frame actions are bound to frame numbers) and the placements that stand
on a run of frames, so every placement of the class is in some piece.

Of a class cut in more than PIECES_KEPT pieces, that many are kept, spread
evenly from its first frame to its last. The lessons share one clip class;
three of them stand for all. Generated symbol names (`pic.1120d1fb1c4f9335`) are shortened,
which keeps the pieces small without changing their structure.
"""
import json
import re
import sys
from pathlib import Path

BUDGET = 8000
PIECES_KEPT = 6
GENERATED_NAME = re.compile(r"^([a-z]+)\.[0-9a-f]{16}$")
LESSON = re.compile(r"^mc_rit_\d+(_\d+)?$")
LESSONS_KEPT = {"mc_rit_1", "mc_rit_1_3", "mc_rit_1_5"}


def compact(data):
    return json.dumps(data, separators=(",", ":"), sort_keys=True)


def references(symbol):
    yield from (p["symbol"] for p in symbol.get("placements", []))
    yield from (p["symbol"] for p in symbol.get("parts", []))
    yield from (s["sound"] for s in symbol.get("sounds", []))


def reach(symbols, roots):
    seen, todo = set(), list(roots)
    while todo:
        name = todo.pop()
        if name in seen:
            continue
        seen.add(name)
        todo.extend(references(symbols[name]))
    return seen


def shorten_names(symbols):
    """Renames generated symbols to their kind prefix and a number."""
    renamed, counts = {}, {}
    for name in sorted(symbols):
        match = GENERATED_NAME.match(name)
        if match:
            prefix = match.group(1)
            counts[prefix] = counts.get(prefix, 0) + 1
            renamed[name] = f"{prefix}{counts[prefix]}"
    out = {}
    for name, symbol in symbols.items():
        symbol = json.loads(json.dumps(symbol))
        for key, field in (("placements", "symbol"), ("parts", "symbol"), ("sounds", "sound")):
            for entry in symbol.get(key, []):
                entry[field] = renamed.get(entry[field], entry[field])
        out[renamed.get(name, name)] = symbol
    return out


def movie_of(header, symbols, main, placements=None):
    root = dict(symbols[main])
    if placements is not None:
        root["placements"] = placements
    kept = {main: root}
    kept.update({name: symbols[name] for name in reach(symbols, references(root))})
    kept[main] = root
    return dict(header, main=main, symbols=shorten_names(kept))


def pieces_along_timeline(header, symbols, main):
    """Movies of `main` each keeping the placements on one run of frames."""
    frames = symbols[main]["frames"]
    placements = symbols[main].get("placements", [])
    first = 1
    while first <= frames:
        last, best = first, None
        while last <= frames:
            chosen = [p for p in placements if p["first"] <= last and p["last"] >= first]
            movie = movie_of(header, symbols, main, chosen)
            if best is not None and len(compact(movie)) > BUDGET:
                break
            best = (last, movie)
            last += 1
        yield f"{first}-{best[0]}", best[1]
        first = best[0] + 1


def spread(items, count):
    if len(items) <= count:
        return items
    return [items[round(i * (len(items) - 1) / (count - 1))] for i in range(count)]


def course_pieces(course):
    header = {key: value for key, value in course.items() if key != "symbols"}
    symbols = course["symbols"]
    for name in sorted(symbols):
        symbol = symbols[name]
        if symbol["kind"] != "clip" or "/" in name or GENERATED_NAME.match(name):
            continue
        if LESSON.match(name) and name not in LESSONS_KEPT:
            continue
        whole = movie_of(header, symbols, name)
        if len(compact(whole)) <= BUDGET:
            yield name, whole
        else:
            pieces = list(pieces_along_timeline(header, symbols, name))
            for frames, piece in spread(pieces, PIECES_KEPT):
                yield f"{name}-frames-{frames}", piece


def main():
    movies, out = Path(sys.argv[1]), Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    written = 0
    launcher = movies / "launcher.json"
    if launcher.exists():
        (out / "real-launcher.json").write_text(compact(json.loads(launcher.read_text())) + "\n")
        written += 1
    course = movies / "course.json"
    if course.exists():
        for name, piece in course_pieces(json.loads(course.read_text())):
            (out / f"real-course-{name.replace('/', '-')}.json").write_text(compact(piece) + "\n")
            written += 1
    print(f"cut_movies: {written} seeds from {movies}")


if __name__ == "__main__":
    main()
