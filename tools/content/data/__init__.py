"""Readable sources of the game's content, one module per theme."""
