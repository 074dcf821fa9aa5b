"""The game's content generators and the checkers of what they make.

Each generator reads its sources (street plans, level lists, the garage table) and writes scene
and template files under content/ in the one layout of content_json. tools/make_content.py runs
them all in the order of pipeline.py; each also runs alone from tools/, for example
`python3 -m content_gen.city.make_maps --check`."""
