"""The two city maps: their street plans, the lanes and scenery made of them, and the reader
the level tools see a map through."""
