// Public header of the lowest unit.
