// Private header of the lowest unit.
