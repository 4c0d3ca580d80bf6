// Public header of the middle unit.
