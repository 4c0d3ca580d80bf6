// A header of the middle unit beside its sources.
