// Loops, switch fall-through and if chains.
var total = 0;

function classify(x) {
    if (x < 0) return "negative";
    else if (x == 0) return "zero";
    else return "positive";
}

function main() {
    for (var i = 0; i < 3; i += 1) { }
    trace("i after loop", i);

    for (;;) { trace("never"); }

    var n = 5;
    while (n > 0) {
        n -= 1;
        if (n == 3) continue;
        if (n == 1) break;
        total += n;
    }
    trace("total", total);

    var k = 2;
    switch (k) {
        case 1: trace("one");
        case 2: trace("two");
        case 3: trace("three"); break;
        default: trace("other");
    }
    trace(classify(-4), classify(0), classify(7));
}
