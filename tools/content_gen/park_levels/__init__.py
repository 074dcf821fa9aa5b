"""The Park map and the 40 Park level templates, from the level file the level checker proves."""
