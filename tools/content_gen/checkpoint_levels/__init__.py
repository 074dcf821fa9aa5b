"""The 40 Checkpoint level templates, drives through the city maps, and their checker."""
