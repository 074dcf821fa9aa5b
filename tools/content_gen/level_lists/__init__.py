"""The three level-list scenes of Park, Career and Checkpoint."""
