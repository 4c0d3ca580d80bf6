// Public header of the middle unit's second folder.
