"""What the garage offers and how its panels are laid out: make_panels.py turns this table into
content/templates/menu/garage/. Texts the player reads are (English, Chinese) pairs."""

from collections import namedtuple

# The object and component that take the garage's button events ("Menu/Menu.R_3"): its one place.
EVENT_TARGET = "Menu/Menu"
# The showroom camera, which moves to show what a panel changes.
SHOWROOM = "Camera/ShowroomCamera"

# A section of the garage: `key` names its hub button, its panel ("<key>Panel") and its events
# ("<key>", "<key>_back"); `file` is its template; `view` the showroom camera's place for it.
Section = namedtuple("Section", "key file button title view")

# In the order of the hub's buttons, left to right.
SECTIONS = [
    Section("Renk", "paint", ("PAINT", "车漆"), ("PAINT", "车漆"), "Showcase"),
    Section("Cam", "tint", ("TINT", "车窗膜"), ("WINDOW TINT", "车窗膜"), "Showcase"),
    Section("Jant", "rims", ("RIMS", "轮毂"), ("RIMS", "轮毂"), "Wheels"),
    Section("Spoyler", "spoiler", ("SPOILER", "尾翼"), ("SPOILER", "尾翼"), "Rear"),
    Section("Egzoz", "exhaust", ("EXHAUST", "排气管"), ("EXHAUST", "排气管"), "Rear"),
    Section("Suspansiyon", "suspension", ("SUSPENSION", "悬挂"), ("SUSPENSION", "悬挂高度"), "Wheels"),
    Section("Plaka", "plate", ("PLATE", "车牌"), ("NUMBER PLATE", "车牌"), "Plate"),
]
HUB_TITLE = ("GARAGE", "车库")
# Where the hub's back button turns the camera: back to the whole menu.
HUB_BACK_VIEW = "Overview"


def numbered(first, count):
    return [(str(n), str(n)) for n in range(first, first + count)]


# The choices of each picking panel, in the order of their events ("<event>_0", "<event>_1", ...):
# a colour swatch each, or a label.
PAINTS = ["#FFFFFF", "#323232", "#FF0000", "#00C800", "#0078C8", "#FFF000", "#00A08C", "#FF4500", "#FF1493",
          "#D15FD0", "#8B4513"]
TINTS = ["#FFFFFF64", "#646464A0", "#00000096", "#FFFF8264", "#FF646478", "#5A4BFF78", "#00A08C78", "#FF450078",
         "#FF149378", "#D15FD078", "#8B451378"]
RIMS = numbered(1, 11)
SPOILERS = [("NONE", "无")] + numbered(1, 10)
EXHAUSTS = [("STANDARD", "标准")] + numbered(1, 4)

# Panel file: (event prefix, swatches or labels, the stored key its mark follows).
CHOICES = {
    "paint": ("R", PAINTS, "renk"),
    "tint": ("Cam", TINTS, "renkCam"),
    "rims": ("J", RIMS, "jant"),
    "spoiler": ("S", SPOILERS, "spoyler"),
    "exhaust": ("E", EXHAUSTS, "egzoz"),
}

# The panels whose choices are parts of the car, shown as pictures of their meshes: the builder
# each is made by (PartPicture's "part"), and the choices without a mesh (the spoiler's NONE).
# Choice N is the builder's style N.
PICTURES = {"rims": ("wheel", ()), "spoiler": ("spoiler", (0,)), "exhaust": ("exhaust", ())}
PICTURE_SIZE = 104    # canvas units a side, on the tile's face
CORNER_NUMBER = 26    # the choice's number in the tile's top left corner, beside its picture

# The number plate's text field and the suspension's slider, with the events they send.
PLATE = {"hint": ("Tap to type your plate", "点击输入车牌号"), "characters": 8, "event": "PlakaField"}
SUSPENSION = {"low": ("LOW", "低"), "high": ("HIGH", "高"), "range": (0.05, 0.35), "event": "Slider_Right"}

# The card along the foot of the screen that holds a row of tiles: tile size, the step from one
# tile's centre to the next, and what the card adds round the row.
RowLayout = namedtuple("RowLayout", "tile pitch margin height")
CHOICE_ROW = RowLayout(tile=(130, 130), pitch=150, margin=60, height=190)
# The mark round the chosen tile: how far it stands out of the tile on each side.
MARK_RIM = 7
HUB_ROW = RowLayout(tile=(220, 120), pitch=240, margin=40, height=180)
PLATE_CARD = (1100, 220)
SUSPENSION_CARD = (1400, 170)

# Colours and text sizes.
PANEL = "#1C2430D9"
TILE_LIP = "#262F3B"
TILE_FACE = "#3A4656"
WHITE = "#FFFFFF"
MUTED = "#C9D1DB"
ACCENT = "#2E9BFF"
TITLE_SIZE = 64
TITLE_OUTLINE = 4  # canvas units round each glyph of a title
HUB_LABEL_SIZE = 28
NUMBER_SIZE = 44
WORD_SIZE = 21  # a word in a choice tile, small enough to fit it
