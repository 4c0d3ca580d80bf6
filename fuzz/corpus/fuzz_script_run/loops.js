var total = 0;
function main() {
    for (var i = 0; i < 5; i += 1) { total += i; if (i == 3) continue; }
    var n = 4;
    while (n > 0) { n -= 1; if (n == 1) break; }
    switch (n) { case 1: trace("one"); case 2: trace("two"); break; default: trace("other"); }
    while (1) { total = total + 1; }
}
