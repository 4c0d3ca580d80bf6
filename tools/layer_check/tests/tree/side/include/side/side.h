// Public header of a unit beside the middle one.
