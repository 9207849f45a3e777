// Trend score.
