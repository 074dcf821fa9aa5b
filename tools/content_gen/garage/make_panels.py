"""Makes the garage panels of the main menu, content/templates/menu/garage/, from panels_table.py:
the hub with a button per section, a picking panel of tiles for each of paint, tint, rims,
spoiler and exhaust, the number plate's field and the suspension's slider.

    python3 -m content_gen.garage.make_panels            # from tools/: writes content/templates/menu/garage/
    python3 -m content_gen.garage.make_panels --check    # exit 1 if a written file is out of date
    python3 -m content_gen.garage.make_panels --out DIR  # writes DIR/garage.json, DIR/paint.json, ...

Every panel waits off screen (x 3000) until the menu slides it in, a back button at its top left
and its title at the top, its controls on a card along the foot of the screen. A row of choices
marks the stored one (ChoiceMark); a rim, spoiler or exhaust tile shows its part's picture
(PartPicture) with its number in the corner.
"""

import os
import sys

from content_gen import generator_cli
from content_gen.content_json import template_text
from content_gen.content_tree import source_path
from content_gen.garage import panels_table as table

OUT = source_path("content", "templates", "menu", "garage")


def event(name):
    return f"{table.EVENT_TARGET}.{name}"


def view(name):
    return f"{table.SHOWROOM}.{name}"


def rect(size, anchor=None, pivot=None, anchor_max=None):
    r = {"type": "UiRect"}
    if anchor is not None:
        r["anchorMin"] = list(anchor)
        r["anchorMax"] = list(anchor_max or anchor)
    if pivot is not None:
        r["pivot"] = list(pivot)
    r["size"] = list(size)
    return r


def stretch():
    return rect((0, 0), (0, 0), anchor_max=(1, 1))


def text(texts, size, color, vertical):
    english, _ = texts
    return {"type": "Text", "text": english, "fontSize": size, "color": color, "align": "center",
            "verticalAlign": vertical, "wrap": False}


def bilingual(texts):
    """The label shows the English or the Chinese text of a pair by the display language."""
    english, chinese = texts
    return {"type": "LanguageTextComponent", "ChineseText": chinese, "EnglishText": english}


def back_button(section_event, camera_view):
    return {"name": "Back", "position": [40, -40, 0], "components": [
        rect((110, 110), (0, 1), (0, 1)), {"type": "Image", "color": table.PANEL, "sprite": "circle"},
        {"type": "Button", "onClick": [event(section_event + "_back"), view(camera_view)]}],
        "children": [{"name": "Icon", "components": [
            rect((64, 64)), {"type": "Image", "color": table.WHITE, "sprite": "arrow_left", "raycastTarget": False}]}]}


def title(texts):
    # The title stands over the showroom's light strips: its outline keeps it readable there.
    shown = dict(text(texts, table.TITLE_SIZE, table.WHITE, "top"), outlineWidth=table.TITLE_OUTLINE)
    return {"name": "Title", "position": [0, -34, 0], "components": [
        rect((1200, 80), (0.5, 1), (0.5, 1)), shown, bilingual(texts)]}


def card(size, children):
    return {"name": "Card", "position": [0, 40, 0], "components": [
        rect(size, (0.5, 0), (0.5, 0)), {"type": "Image", "color": table.PANEL, "cornerRadius": 24}],
        "children": children}


def row_card(layout, tiles, first=()):
    """A card with the tiles in a row, centred: each tile is (name, onClick, what it shows); the
    objects of `first` come before them, so the tiles draw over them."""
    count = len(tiles)
    children = list(first)
    for k, (name, on_click, shows) in enumerate(tiles):
        children.append({"name": name, "position": [(k - (count - 1) / 2) * layout.pitch, 0, 0], "components": [
            rect(layout.tile, (0.5, 0.5), (0.5, 0.5)), {"type": "Image", "color": table.TILE_LIP, "cornerRadius": 20},
            {"type": "Button", "onClick": on_click}],
            "children": [face()] + (shows if isinstance(shows, list) else [shows])})
    return card((count * layout.pitch + layout.margin, layout.height), children)


def choice_mark(root, key):
    """The accent rim round the chosen tile: it stands behind the tiles, out of them on every
    side, and ChoiceMark on the card moves it to the stored choice."""
    w, h = table.CHOICE_ROW.tile
    mark = {"name": "Selected", "components": [
        rect((w + 2 * table.MARK_RIM, h + 2 * table.MARK_RIM), (0.5, 0.5), (0.5, 0.5)),
        {"type": "Image", "color": table.ACCENT, "cornerRadius": 20 + table.MARK_RIM, "raycastTarget": False}]}
    return mark, {"type": "ChoiceMark", "key": key, "mark": f"{root}/Card/Selected"}


def face():
    # The tile's lighter face stands 8 px above its lip: the tile reads as a key to press.
    return {"name": "Face", "components": [
        rect((0, -8), (0, 0), (0.5, 1), anchor_max=(1, 1)),
        {"type": "Image", "color": table.TILE_FACE, "cornerRadius": 18, "raycastTarget": False}]}


def swatch(color):
    return {"name": "Swatch", "position": [0, 4, 0], "components": [
        rect((92, 92)), {"type": "Image", "color": color, "cornerRadius": 46, "raycastTarget": False}]}


def label(texts, size):
    return {"name": "Label", "position": [0, 4, 0], "components": [
        stretch(), text(texts, size, table.WHITE, "middle"), bilingual(texts)]}


def panel(name, back, texts, body):
    # Off screen to the right until the menu slides it in.
    return {"name": name, "position": [3000, 0, 0], "components": [stretch()],
            "children": [back, title(texts), body]}


def hub():
    tiles = [(s.key, [event(s.key), view(s.view)], label(s.button, table.HUB_LABEL_SIZE)) for s in table.SECTIONS]
    return panel("Garage", back_button("Garage", table.HUB_BACK_VIEW), table.HUB_TITLE, row_card(table.HUB_ROW, tiles))


def choice(option):
    """A swatch for a colour, else a label: a number, or a word in smaller type."""
    if isinstance(option, str):
        return swatch(option)
    return label(option, table.NUMBER_SIZE if option[0].isdigit() else table.WORD_SIZE)


def part_choice(option, part, style):
    """The part's picture on the face, with its number small in the top left corner, or its word
    along the foot."""
    picture = {"name": "Picture", "position": [0, 4, 0], "components": [
        rect((table.PICTURE_SIZE, table.PICTURE_SIZE)), {"type": "RawImage", "raycastTarget": False},
        {"type": "PartPicture", "part": part, "style": style}]}
    if option[0].isdigit():
        where = {"name": "Label", "position": [12, -8, 0], "components": [
            rect((48, 34), (0, 1), (0, 1)), dict(text(option, table.CORNER_NUMBER, table.WHITE, "middle"), align="left"),
            bilingual(option)]}
    else:
        where = {"name": "Label", "position": [0, 12, 0], "components": [
            rect((-8, 30), (0, 0), (0.5, 0), anchor_max=(1, 0)), text(option, table.WORD_SIZE, table.WHITE, "middle"),
            bilingual(option)]}
    return [picture, where]


def choices(root, file, prefix, options, key):
    part, without = table.PICTURES.get(file, (None, ()))

    def shows(k, option):
        return part_choice(option, part, k) if part and k not in without else choice(option)

    mark, follows = choice_mark(root, key)
    row = row_card(table.CHOICE_ROW, [(str(k), event(f"{prefix}_{k}"), shows(k, o)) for k, o in enumerate(options)],
                   first=[mark])
    row["components"].append(follows)
    return row


def plate():
    p = table.PLATE
    return card(table.PLATE_CARD, [
        {"name": "Hint", "position": [0, 50, 0], "components": [
            rect((1000, 50)), text(p["hint"], 30, table.MUTED, "middle"), bilingual(p["hint"])]},
        {"name": "Field", "position": [0, -30, 0], "components": [
            rect((560, 90)), {"type": "Image", "color": "#F2F2F2", "cornerRadius": 12},
            {"type": "InputField", "characterLimit": p["characters"], "fontSize": 56, "textColor": "#1A1A1F",
             "placeholderColor": "#1A1A1F66", "onValueChanged": event(p["event"])}]}])


def suspension():
    s = table.SUSPENSION

    def end(name, x, texts):
        return {"name": name, "position": [x, 0, 0], "components": [
            rect((200, 60)), text(texts, 32, table.MUTED, "middle"), bilingual(texts)]}

    low, high = s["range"]
    return card(table.SUSPENSION_CARD, [
        end("Low", -560, s["low"]), end("High", 560, s["high"]),
        {"name": "Slider", "position": [0, 0, 0], "components": [
            rect((860, 56)), {"type": "Slider", "minValue": low, "maxValue": high, "onValueChanged": event(s["event"]),
                              "fillColor": table.ACCENT}]}])


def section_panel(section):
    if section.file in table.CHOICES:
        body = choices(section.key + "Panel", section.file, *table.CHOICES[section.file])
    else:
        body = {"plate": plate, "suspension": suspension}[section.file]()
    return panel(section.key + "Panel", back_button(section.key, "Showcase"), section.title, body)


def generate(tree, out=OUT):
    tree.write(os.path.join(out, "garage.json"), template_text(hub()))
    for section in table.SECTIONS:
        tree.write(os.path.join(out, section.file + ".json"), template_text(section_panel(section)))


def main(argv=None):
    return generator_cli.run_into_folder("garage.make_panels", __doc__, generate, OUT, argv)


if __name__ == "__main__":
    sys.exit(main())
