// An included script: one global the including form traces.
var fromLib = "lib";
