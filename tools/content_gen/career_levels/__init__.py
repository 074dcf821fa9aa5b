"""The 40 Career level templates, routed through the city maps, and their checker."""
