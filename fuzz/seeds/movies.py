#!/usr/bin/env python3
"""Writes the hand-made seed movies of fuzz_movie into the folder given.

Each seed is small and valid, and reaches one part of the runtime: every
symbol kind, placements that come and go, frame sounds, buttons with parts,
and the clip classes of the app under their symbol names, with the named
instances their frame actions look for.
"""
import json
import sys
from pathlib import Path


def movie(main, symbols, width=480, height=800, rate=24):
    return {"format": "rhythmsteps-movie", "version": 1, "frameRate": rate,
            "stage": {"width": width, "height": height}, "main": main, "symbols": symbols}


def clip(frames, placements=(), sounds=()):
    out = {"kind": "clip", "frames": frames}
    if placements:
        out["placements"] = list(placements)
    if sounds:
        out["sounds"] = list(sounds)
    return out


def place(symbol, first, last, depth, name="", x=0, y=0):
    out = {"symbol": symbol, "first": first, "last": last, "depth": depth, "x": x, "y": y}
    if name:
        out["name"] = name
    return out


def graphics():
    return {
        "box": {"kind": "shape", "shape": "rect", "width": 480, "height": 800, "fill": "#336699",
                "stroke": "#000000ff", "strokeWidth": 2, "radius": 4},
        "dot": {"kind": "shape", "shape": "ellipse", "width": 40, "height": 40, "fill": "#ff000080"},
        "rule": {"kind": "shape", "shape": "line", "width": 100, "height": 0, "stroke": "#00ff00"},
        "label": {"kind": "text", "text": "Hello", "width": 200, "height": 30, "size": 18,
                  "bold": True, "color": "#112233", "align": "center"},
        "art": {"kind": "picture", "file": "pictures/a.png", "width": 64, "height": 64},
        "deep_art": {"kind": "picture", "file": "inside/deep/b.png", "width": 8, "height": 8},
        "beat": {"kind": "sound", "file": "sounds/beat.wav"},
        "press_me": {"kind": "button", "parts": [{"symbol": "box"},
                                                 {"name": "caption", "symbol": "label", "x": 10, "y": 10}]},
    }


def button(name, x, y, depth, first=1, last=1):
    return place("press_me", first, last, depth, name=name, x=x, y=y)


def seeds():
    g = graphics()
    yield "minimal", movie("Main", {"Main": clip(1)})
    yield "every_kind", movie("Main", dict(g, Main=clip(6, [
        place("box", 1, 6, 0), place("dot", 2, 4, 1, "dot_1", 100, 100),
        place("rule", 3, 6, 2, x=5, y=400), place("label", 1, 3, 3, "title", 20, 20),
        place("art", 4, 6, 3, "art_1", 50, 50), place("deep_art", 1, 6, 4),
        button("go", 0, 0, 5, 1, 6), place("Inner", 2, 6, 6, "inner", 200, 300)],
        [{"frame": 1, "sound": "beat"}, {"frame": 4, "sound": "beat"}]),
        Inner=clip(3, [place("dot", 1, 2, 0), button("inner_button", 0, 0, 1, 1, 3)],
                   [{"frame": 2, "sound": "beat"}])))
    yield "launcher", movie("Launcher", dict(g, Launcher=clip(5, [
        place("box", 1, 5, 0), button("button_1", 0, 0, 1, 1, 5), place("label", 5, 5, 2, "state")])))
    yield "course_menu", movie("CourseMenu", dict(g, CourseMenu=clip(40, [
        place("box", 1, 40, 0)] + [button(f"button_{i}", (i % 4) * 120, (i // 4) * 100, i, 1, 40)
                                   for i in range(1, 16)])))
    yield "instructions", movie("ESPINSTR_1_18", dict(g, ESPINSTR_1_18=clip(8, [
        button("button_15", 0, 0, 1, 1, 4), button("button_reg_muestra", 0, 0, 2, 5, 8)])))
    yield "more_panel", movie("CLIPMASCOSASESPcopy_5", dict(g, CLIPMASCOSASESPcopy_5=clip(2, [
        button("btn_mas_esp", 0, 0, 1, 1, 1), button("btn_apps_esp", 0, 0, 2, 2, 2),
        button("btn_votar_esp", 0, 400, 3, 2, 2), button("btn_pro_esp", 240, 0, 4, 2, 2),
        button("btn_cerrar_esp", 240, 400, 5, 2, 2)])))
    yield "sample", movie("ESPMUESTRA1_20", dict(g, ESPMUESTRA1_20=clip(10, [
        button("btn_play", 0, 0, 1, 1, 10)], [{"frame": 5, "sound": "beat"}])))
    lesson = clip(270, [place("box", 1, 270, 0), button("btn_cerrar", 0, 0, 1, 1, 270),
                        button("btn_play", 240, 0, 2, 2, 254), button("btn_error", 0, 400, 3, 5, 254),
                        place("label", 2, 270, 4, "score_txt", 10, 10)])
    yield "lesson", movie("Holder", dict(g, mc_rit_1=lesson, Holder=clip(20, [
        place("mc_rit_1", 1, 20, 0, "lesson")])))
    yield "answer", movie("Main", dict(g, Main=clip(30, [place("A1_225", 1, 30, 0, "answer")]),
                                       A1_225=clip(30, [button("btn_play_resp_1", 0, 0, 0, 1, 30)])))
    yield "nested_timelines", movie("Main", dict(g, Main=clip(4, [
        place("Level1", 1, 2, 0, "a"), place("Level1", 3, 4, 0, "a")]),
        Level1=clip(3, [place("Level2", 1, 3, 0, "b"), place("Level2", 2, 3, 1, "c", 10, 10)]),
        Level2=clip(2, [button("leaf", 0, 0, 0, 1, 2), place("dot", 2, 2, 1)])))
    # Texts and pictures with per-language variants on roads that name
    # their language, and a frame sound that stops when the playhead leaves
    # its span.
    words = dict(g, greeting={"kind": "text", "text": "Hola", "width": 200, "height": 30, "language": "esp",
                              "variants": {"esp": "greeting", "ing": "greeting_ing"}},
                 greeting_ing={"kind": "text", "text": "Hello", "width": 200, "height": 30, "language": "ing"},
                 sign={"kind": "picture", "file": "pictures/a.png", "width": 64, "height": 64, "language": "esp",
                       "variants": {"ing": "sign_ing"}},
                 sign_ing={"kind": "picture", "file": "pictures/a.png", "width": 64, "height": 64,
                           "language": "ing"},
                 word_button={"kind": "button", "parts": [{"symbol": "box"}, {"symbol": "greeting"}]})
    road = clip(6, [place("greeting", 1, 6, 0), place("sign", 1, 6, 1, "sign"),
                    place("word_button", 1, 6, 2, "btn_play")],
                [{"frame": 2, "last": 4, "sound": "beat"}, {"frame": 5, "sound": "beat"}])
    yield "languages", movie("Main", dict(words, Road=road, Main=clip(3, [
        dict(place("Road", 1, 2, 0, "es"), language="esp"), dict(place("Road", 1, 3, 1, "en"), language="ing"),
        place("Road", 2, 3, 2, "plain")])))
    # The deepest nesting a movie may have: 100 symbols, each placing the next.
    chain = {f"c{i}": clip(2, [place(f"c{i + 1}", 1, 2, 0)] if i < 99 else []) for i in range(100)}
    yield "nesting_100", movie("c0", chain, 100, 100)
    # JSON nested as deep as the reader takes (64 levels, the movie's own
    # object included) in a member the format ignores, and one level more.
    for depth in (64, 65):
        extra = []
        for _ in range(depth - 2):
            extra = [extra]
        yield f"json_depth_{depth}", dict(movie("Main", {"Main": clip(1)}), extra=extra)


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for name, data in seeds():
        (out / f"{name}.json").write_text(json.dumps(data, separators=(",", ":")) + "\n")


if __name__ == "__main__":
    main()
