#!/usr/bin/env python3
"""Draws the avatar pictures, the avatar catalogue and the category icons.

Writes assets/avatars/<id>.svg and assets/avatars/catalogue.json (the ids the client can show
and the server hands out), and assets/images/categories/<category id>.svg, the id read from the
category's question file (assets/questions/<slug>.json). Run it again after changing the tables
below; the output is deterministic.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
AVATARS = os.path.join(ROOT, "avatars")
CATEGORIES = os.path.join(ROOT, "images", "categories")
QUESTIONS = os.path.join(ROOT, "questions")

SKINS = ["#F2D3B3", "#E8B98F", "#C98E63", "#A86F4C", "#7D4E33", "#F6DCC6"]
HAIRS = ["#2B1D16", "#5A3825", "#8C5A2B", "#C9A15A", "#1A1A1A", "#7A7A7A", "#A33B2B"]

# People: (background, shirt, skin, hair colour, hair style, extra)
PEOPLE = [
    ("#7CC6B8", "#2D6C68", 0, 0, "short", ""),
    ("#F2B880", "#C95B47", 1, 1, "hijab:#3F6E9E", ""),
    ("#A8C5E8", "#3F6E9E", 2, 4, "curly", "beard"),
    ("#F5D06F", "#8A5A9E", 0, 2, "long", ""),
    ("#C6A8E8", "#4B3F72", 3, 0, "short", "mustache"),
    ("#9FD8A4", "#3E7D45", 5, 3, "bun", "glasses"),
    ("#F4A7A3", "#9E3F4B", 1, 0, "hijab:#2D6C68", "glasses"),
    ("#B5D3E7", "#1F4E79", 4, 4, "bald", "beard"),
    ("#FFD3A5", "#D9822B", 2, 6, "long", ""),
    ("#A3E0DC", "#226F6A", 0, 5, "short", "glasses"),
    ("#E8C1A0", "#6B4226", 3, 1, "hijab:#9E3F4B", ""),
    ("#D4E09B", "#5C7A29", 1, 2, "curly", ""),
    ("#F7B7D2", "#A2457A", 5, 0, "bun", ""),
    ("#BFD7EA", "#34495E", 2, 5, "bald", "mustache"),
    ("#FCE38A", "#B8860B", 4, 4, "cap:#C95B47", ""),
    ("#C3E8BD", "#2E8B57", 0, 3, "hijab:#E2A24F", ""),
    ("#E0BBE4", "#6A4C93", 1, 4, "cap:#2D6C68", "beard"),
    ("#FFCBA4", "#C0392B", 3, 0, "long", "glasses"),
]

# Animals: (background, kind, fur, accent)
ANIMALS = [
    ("#F5D06F", "cat", "#E39B4B", "#FFFFFF"),
    ("#A8E6CF", "fox", "#E0673A", "#FFFFFF"),
    ("#C8B6A6", "bear", "#8B5E3C", "#D9B38C"),
    ("#B5D3E7", "owl", "#8A6A4F", "#F3E3C3"),
    ("#F7CAD0", "rabbit", "#F4F1EE", "#F4A7B9"),
    ("#CDEAC0", "panda", "#FFFFFF", "#2B2B2B"),
]


def svg(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 128" width="128" height="128">'
            '<defs><clipPath id="c"><circle cx="64" cy="64" r="64"/></clipPath></defs>'
            '<g clip-path="url(#c)">' + body + "</g></svg>\n")


def eyes(y=62, dx=12, colour="#1D292C", r=4):
    return (f'<circle cx="{64 - dx}" cy="{y}" r="{r}" fill="{colour}"/>'
            f'<circle cx="{64 + dx}" cy="{y}" r="{r}" fill="{colour}"/>'
            f'<circle cx="{64 - dx + 1.3}" cy="{y - 1.3}" r="{r / 3:.2f}" fill="#FFFFFF"/>'
            f'<circle cx="{64 + dx + 1.3}" cy="{y - 1.3}" r="{r / 3:.2f}" fill="#FFFFFF"/>')


def person(bg, shirt, skin, hair, style, extra):
    skin = SKINS[skin]
    hair = HAIRS[hair]
    back, front = "", ""
    if style == "long":
        back = f'<path d="M30 60 Q30 24 64 24 Q98 24 98 60 L102 112 L26 112 Z" fill="{hair}"/>'
        front = f'<path d="M34 58 Q36 28 64 28 Q92 28 94 58 Q80 40 60 42 Q44 44 34 58 Z" fill="{hair}"/>'
    elif style == "short":
        front = f'<path d="M36 58 Q34 26 64 26 Q94 26 92 58 Q88 42 76 40 Q60 46 40 44 Z" fill="{hair}"/>'
    elif style == "curly":
        front = "".join(f'<circle cx="{x}" cy="{y}" r="9" fill="{hair}"/>'
                        for x, y in [(40, 46), (46, 36), (56, 30), (68, 29), (80, 33), (88, 42), (91, 52), (37, 55)])
    elif style == "bun":
        back = f'<circle cx="64" cy="20" r="12" fill="{hair}"/>'
        front = f'<path d="M36 58 Q36 28 64 28 Q92 28 92 58 Q84 38 64 38 Q44 38 36 58 Z" fill="{hair}"/>'
    elif style == "bald":
        front = f'<path d="M37 56 Q36 50 40 48 L40 60 Z M91 56 Q92 50 88 48 L88 60 Z" fill="{hair}"/>'
    elif style.startswith("hijab:"):
        scarf = style.split(":")[1]
        back = (f'<path d="M26 120 Q24 60 34 44 Q46 20 64 20 Q82 20 94 44 Q104 60 102 120 Z" fill="{scarf}"/>')
        front = (f'<path d="M36 62 Q36 30 64 30 Q92 30 92 62 Q90 40 64 38 Q38 40 36 62 Z" fill="{scarf}"/>'
                 f'<path d="M40 86 Q64 104 88 86 L92 100 Q64 118 36 100 Z" fill="{scarf}"/>')
    elif style.startswith("cap:"):
        cap = style.split(":")[1]
        front = (f'<path d="M36 54 Q36 26 64 26 Q92 26 92 54 Z" fill="{cap}"/>'
                 f'<path d="M60 50 L106 50 Q104 58 92 58 L60 58 Z" fill="{cap}"/>'
                 f'<circle cx="64" cy="27" r="3" fill="#FFFFFF" opacity="0.7"/>')
    face = (f'<rect width="128" height="128" fill="{bg}"/>' + back +
            f'<path d="M20 128 Q22 100 46 96 L82 96 Q106 100 108 128 Z" fill="{shirt}"/>'
            f'<rect x="55" y="82" width="18" height="18" rx="6" fill="{skin}"/>'
            f'<circle cx="35" cy="64" r="6" fill="{skin}"/><circle cx="93" cy="64" r="6" fill="{skin}"/>'
            f'<ellipse cx="64" cy="62" rx="28" ry="31" fill="{skin}"/>' + front + eyes() +
            '<circle cx="44" cy="73" r="5" fill="#E57373" opacity="0.35"/>'
            '<circle cx="84" cy="73" r="5" fill="#E57373" opacity="0.35"/>')
    if extra == "beard":
        face += f'<path d="M38 66 Q40 96 64 98 Q88 96 90 66 Q86 84 64 84 Q42 84 38 66 Z" fill="{hair}"/>'
    if extra == "mustache":
        face += f'<path d="M50 76 Q57 70 64 75 Q71 70 78 76 Q71 80 64 77 Q57 80 50 76 Z" fill="{hair}"/>'
    face += '<path d="M54 80 Q64 88 74 80" stroke="#8C3B2E" stroke-width="3" fill="none" stroke-linecap="round"/>'
    if extra == "glasses":
        face += ('<g fill="none" stroke="#1D292C" stroke-width="2.5"><circle cx="52" cy="62" r="9"/>'
                 '<circle cx="76" cy="62" r="9"/><path d="M61 62 L67 62"/></g>')
    return svg(face)


def animal(bg, kind, fur, accent):
    out = f'<rect width="128" height="128" fill="{bg}"/>'
    nose = '<path d="M60 74 L68 74 L64 79 Z" fill="#3B2A2A"/>'
    smile = '<path d="M56 82 Q60 86 64 82 Q68 86 72 82" stroke="#3B2A2A" stroke-width="2.5" fill="none" stroke-linecap="round"/>'
    if kind == "cat":
        out += (f'<path d="M32 56 L36 22 L58 40 Z M96 56 L92 22 L70 40 Z" fill="{fur}"/>'
                f'<ellipse cx="64" cy="68" rx="36" ry="32" fill="{fur}"/>'
                f'<ellipse cx="64" cy="80" rx="18" ry="12" fill="{accent}"/>' + eyes(62, 14) + nose + smile +
                '<g stroke="#3B2A2A" stroke-width="1.5"><path d="M40 76 L22 72"/><path d="M40 80 L22 84"/>'
                '<path d="M88 76 L106 72"/><path d="M88 80 L106 84"/></g>')
    elif kind == "fox":
        out += (f'<path d="M30 58 L34 18 L60 42 Z M98 58 L94 18 L68 42 Z" fill="{fur}"/>'
                f'<path d="M26 56 Q64 30 102 56 Q96 92 64 108 Q32 92 26 56 Z" fill="{fur}"/>'
                f'<path d="M40 74 Q64 70 88 74 Q80 98 64 106 Q48 98 40 74 Z" fill="{accent}"/>' + eyes(62, 15) +
                '<ellipse cx="64" cy="92" rx="5" ry="4" fill="#2B1D16"/>')
    elif kind == "bear":
        out += (f'<circle cx="36" cy="38" r="14" fill="{fur}"/><circle cx="92" cy="38" r="14" fill="{fur}"/>'
                f'<circle cx="36" cy="38" r="7" fill="{accent}"/><circle cx="92" cy="38" r="7" fill="{accent}"/>'
                f'<ellipse cx="64" cy="68" rx="38" ry="36" fill="{fur}"/>'
                f'<ellipse cx="64" cy="82" rx="16" ry="12" fill="{accent}"/>' + eyes(60, 15) + nose + smile)
    elif kind == "owl":
        out += (f'<path d="M30 44 L40 26 L50 40 Z M98 44 L88 26 L78 40 Z" fill="{fur}"/>'
                f'<ellipse cx="64" cy="74" rx="38" ry="42" fill="{fur}"/>'
                f'<circle cx="50" cy="62" r="14" fill="{accent}"/><circle cx="78" cy="62" r="14" fill="{accent}"/>'
                + eyes(62, 14, r=6) + '<path d="M60 72 L68 72 L64 82 Z" fill="#E2A24F"/>'
                f'<path d="M44 96 Q64 86 84 96 Q64 106 44 96 Z" fill="{accent}" opacity="0.6"/>')
    elif kind == "rabbit":
        out += (f'<ellipse cx="48" cy="28" rx="10" ry="26" fill="{fur}"/><ellipse cx="80" cy="28" rx="10" ry="26" fill="{fur}"/>'
                f'<ellipse cx="48" cy="28" rx="5" ry="18" fill="{accent}"/><ellipse cx="80" cy="28" rx="5" ry="18" fill="{accent}"/>'
                f'<ellipse cx="64" cy="74" rx="34" ry="32" fill="{fur}"/>' + eyes(68, 13) +
                f'<ellipse cx="64" cy="80" rx="4" ry="3" fill="{accent}"/>' + smile.replace("82", "86") +
                '<rect x="60" y="88" width="8" height="7" rx="1" fill="#FFFFFF" stroke="#CCCCCC"/>')
    elif kind == "panda":
        out += (f'<circle cx="36" cy="38" r="14" fill="{accent}"/><circle cx="92" cy="38" r="14" fill="{accent}"/>'
                f'<ellipse cx="64" cy="70" rx="38" ry="35" fill="{fur}"/>'
                f'<ellipse cx="50" cy="64" rx="10" ry="13" fill="{accent}" transform="rotate(20 50 64)"/>'
                f'<ellipse cx="78" cy="64" rx="10" ry="13" fill="{accent}" transform="rotate(-20 78 64)"/>'
                + eyes(63, 14, colour="#FFFFFF", r=3.5)
                + nose + smile)
    return svg(out)


def default_avatar():
    return svg('<rect width="128" height="128" fill="#DCEBE8"/>'
               '<circle cx="64" cy="54" r="24" fill="#8FB5B1"/>'
               '<path d="M22 128 Q24 88 64 86 Q104 88 106 128 Z" fill="#8FB5B1"/>')


def empty_seat():
    return svg('<rect width="128" height="128" fill="#F4F0E8"/>'
               '<circle cx="64" cy="64" r="50" fill="none" stroke="#9BB3AF" stroke-width="5" stroke-dasharray="12 9"/>'
               '<path d="M64 42 L64 86 M42 64 L86 64" stroke="#2D6C68" stroke-width="9" stroke-linecap="round"/>')


CATEGORY_ART = {
    # slug: (colour, drawing on a 128 box, white strokes/fills)
    "cinema": ("#C95B47", '<rect x="28" y="52" width="72" height="48" rx="6" fill="#FFF"/>'
               '<path d="M28 40 L98 28 L100 42 L30 54 Z" fill="#FFF"/>'
               '<path d="M40 38 L50 50 M58 35 L68 47 M76 32 L86 44" stroke="#C95B47" stroke-width="5"/>'
               '<path d="M56 64 L56 88 L76 76 Z" fill="#C95B47"/>'),
    "culture": ("#8A5A9E", '<path d="M34 56 L64 34 L94 56 Z" fill="#FFF"/>'
                '<rect x="38" y="60" width="8" height="28" fill="#FFF"/><rect x="54" y="60" width="8" height="28" fill="#FFF"/>'
                '<rect x="68" y="60" width="8" height="28" fill="#FFF"/><rect x="82" y="60" width="8" height="28" fill="#FFF"/>'
                '<rect x="30" y="90" width="68" height="8" rx="2" fill="#FFF"/>'),
    "general": ("#E2A24F", '<circle cx="64" cy="54" r="24" fill="#FFF"/>'
                '<rect x="54" y="76" width="20" height="14" rx="3" fill="#FFF"/><rect x="56" y="93" width="16" height="6" rx="3" fill="#FFF"/>'
                '<path d="M58 56 Q64 44 70 56" stroke="#E2A24F" stroke-width="4" fill="none"/>'),
    "geography": ("#3F6E9E", '<circle cx="64" cy="64" r="32" fill="#FFF"/>'
                  '<path d="M44 50 Q54 42 62 50 Q60 60 50 62 Q44 58 44 50 Z M68 66 Q80 60 86 70 Q82 84 72 86 Q66 78 68 66 Z" fill="#3F6E9E"/>'
                  '<ellipse cx="64" cy="64" rx="32" ry="12" fill="none" stroke="#3F6E9E" stroke-width="2"/>'),
    "history": ("#8C5A2B", '<rect x="36" y="34" width="56" height="10" rx="3" fill="#FFF"/>'
                '<rect x="42" y="46" width="10" height="40" fill="#FFF"/><rect x="59" y="46" width="10" height="40" fill="#FFF"/>'
                '<rect x="76" y="46" width="10" height="40" fill="#FFF"/><rect x="32" y="88" width="64" height="10" rx="3" fill="#FFF"/>'),
    "literature": ("#2D6C68", '<path d="M26 40 Q46 34 62 42 L62 96 Q46 88 26 94 Z" fill="#FFF"/>'
                   '<path d="M102 40 Q82 34 66 42 L66 96 Q82 88 102 94 Z" fill="#FFF"/>'
                   '<path d="M34 54 L54 56 M34 64 L54 66 M74 56 L94 54 M74 66 L94 64" stroke="#2D6C68" stroke-width="3"/>'),
    "math": ("#4B3F72", '<path d="M40 44 L56 44 M48 36 L48 52 M72 44 L88 44 M40 84 L56 84 M72 78 L88 78 M72 90 L88 90" '
             'stroke="#FFF" stroke-width="7" stroke-linecap="round"/>'
             '<path d="M42 72 L54 96 M54 72 L42 96" stroke="#FFF" stroke-width="7" stroke-linecap="round"/>'),
    "nature": ("#3E7D45", '<path d="M64 100 Q30 90 36 52 Q60 30 96 30 Q98 70 64 100 Z" fill="#FFF"/>'
               '<path d="M64 100 Q64 70 84 44" stroke="#3E7D45" stroke-width="4" fill="none"/>'),
    "science": ("#226F6A", '<circle cx="64" cy="64" r="8" fill="#FFF"/>'
                '<g fill="none" stroke="#FFF" stroke-width="5"><ellipse cx="64" cy="64" rx="36" ry="13"/>'
                '<ellipse cx="64" cy="64" rx="36" ry="13" transform="rotate(60 64 64)"/>'
                '<ellipse cx="64" cy="64" rx="36" ry="13" transform="rotate(-60 64 64)"/></g>'),
    "sports": ("#D9822B", '<circle cx="64" cy="64" r="32" fill="#FFF"/>'
               '<path d="M64 50 L77 59 L72 75 L56 75 L51 59 Z" fill="#D9822B"/>'
               '<path d="M64 50 L64 32 M77 59 L94 53 M72 75 L82 90 M56 75 L46 90 M51 59 L34 53" stroke="#D9822B" stroke-width="3"/>'),
}


def category_icon(colour, art):
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 128" width="128" height="128">'
            f'<rect x="4" y="4" width="120" height="120" rx="30" fill="{colour}"/>' + art + "</svg>\n")


def category_id(slug):
    """The category's number: its question ids are <category id> * 1000 + n."""
    with open(os.path.join(QUESTIONS, f"{slug}.json"), encoding="utf-8") as f:
        return json.load(f)["Questions"][0]["Id"] // 1000


def write(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    os.makedirs(AVATARS, exist_ok=True)
    os.makedirs(CATEGORIES, exist_ok=True)
    entries = [{"Id": "0", "Picture": "0.svg", "Assignable": False}]
    write(os.path.join(AVATARS, "0.svg"), default_avatar())
    pictures = [person(*p) for p in PEOPLE] + [animal(*a) for a in ANIMALS]
    for number, picture in enumerate(pictures, start=1):
        write(os.path.join(AVATARS, f"{number}.svg"), picture)
        entries.append({"Id": str(number), "Picture": f"{number}.svg", "Assignable": True})
    write(os.path.join(AVATARS, "999.svg"), empty_seat())
    entries.append({"Id": "999", "Picture": "999.svg", "Assignable": False})
    catalogue = {"DefaultAvatar": "0", "EmptySeatAvatar": "999", "Avatars": entries}
    write(os.path.join(AVATARS, "catalogue.json"), json.dumps(catalogue, indent=2) + "\n")
    for slug, (colour, art) in CATEGORY_ART.items():
        write(os.path.join(CATEGORIES, f"{category_id(slug)}.svg"), category_icon(colour, art))


if __name__ == "__main__":
    main()
