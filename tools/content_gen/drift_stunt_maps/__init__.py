"""The Drift and Stunt maps."""
