/* Functions: arguments, recursion and arrays. */
var greeting = "hello";
var cells[3];

function fact(n) {
    if (n <= 1) return 1;
    var m = n;
    return m * fact(n - 1);
}

function countdown(n) {
    if (n > 0) { countdown(n - 1); }
    return n;
}

function pair(a, b) { return a + "/" + b; }

function main() {
    trace(greeting, fact(6), countdown(3));
    trace(pair("x"), pair("p", "q", "r"));
    cells[1] = "mid";
    trace(cells[0], cells[1]);
}
