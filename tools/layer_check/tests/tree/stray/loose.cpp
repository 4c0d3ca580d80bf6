// A source in a folder the map does not know.
