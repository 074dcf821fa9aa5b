#!/usr/bin/env python3
"""Writes the game's man page (section 6) from what the program itself prints for --help and
--version, so the page lists the options the program takes.

Usage: tools/make_man_page.py BAYLINE OUT
"""
import re
import subprocess
import sys


def roff(text):
    """Text as troff reads it: backslashes and hyphens escaped, no line starting a request."""
    text = text.replace("\\", "\\e").replace("-", "\\-")
    return re.sub(r"^([.'])", r"\\&\1", text, flags=re.M)


def word(w):
    """An option's word: the option and literal words in bold, the values it takes (FILE, N,
    WxH) in italics."""
    return ("\\fI%s\\fR" if w[0].isupper() else "\\fB%s\\fR") % roff(w)


def options(usage):
    """(option, description) for each option of the usage text: an option line starts with two
    blanks and a dash, its description at column 23 (or after two blanks when the option is
    longer); deeper lines go on with the description."""
    out = []
    for line in usage.splitlines():
        if re.match(r"^  -", line):
            if line[22:23] == " ":
                option, text = line[:22], line[23:]
            else:
                option, _, text = line.strip().partition("  ")
            out.append([option.strip(), text.strip()])
        elif line.startswith("     ") and out:
            out[-1][1] += " " + line.strip()
    return out


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_man_page.py BAYLINE OUT")
    bayline, path = sys.argv[1:]
    usage = subprocess.run([bayline, "--help"], check=True, capture_output=True, text=True).stdout
    version = subprocess.run([bayline, "--version"], check=True, capture_output=True, text=True).stdout.split()[-1]
    page = [
        f'.TH BAYLINE 6 "" "bayline {version}" "Games"',
        ".SH NAME",
        "bayline \\- a 3D car\\-parking and driving game",
        ".SH SYNOPSIS",
        ".B bayline",
        "[\\fIoptions\\fR]",
        ".SH DESCRIPTION",
        roff("Park a car in its bay against the clock (40 levels), drive a city with traffic by its "
             "rules (Career, 40 levels), race through gates (Checkpoint, 40 levels), or drive, drift "
             "and jump freely. Without options the game opens its window; the keys are listed in the "
             "pause menu. Headless runs play scenarios and the autopilots without a display."),
        ".SH OPTIONS",
    ]
    for option, text in options(usage):
        page += [".TP", " ".join(word(w) for w in option.split()), roff(text)]
    page += [
        ".SH FILES",
        ".TP",
        ".I ~/.local/share/Bayline/bayline/settings.db",
        "the settings and progress (or in the folder of \\fB\\-\\-data\\-dir\\fR)",
        ".TP",
        ".I ~/.local/share/Bayline/bayline/bayline.log",
        "the log of the latest run: every line, where the terminal shows warnings and errors only",
        ".SH EXIT STATUS",
        "0 when the game ends normally or a scenario passes; 1 when a scenario's expectation fails "
        "or the game can't start (no display, no first scene, no data folder); 2 for a wrong "
        "command line or a scenario that does not parse.",
    ]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(page) + "\n")


if __name__ == "__main__":
    main()
