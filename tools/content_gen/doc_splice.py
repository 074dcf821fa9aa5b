"""A generated block inside a hand-written document, kept between two marker lines."""


def splice(text, begin, end, body):
    """`text` with `body` (whole lines) between the markers `begin` and `end`, or None when the
    text lacks them."""
    if begin not in text or end not in text:
        return None
    return text[:text.index(begin) + len(begin)] + "\n" + body + text[text.index(end):]
