"""The garage panels of the main menu, made from their table."""
