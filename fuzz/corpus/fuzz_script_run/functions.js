/* recursion, arguments and globals */
var greeting = "hello";
function fact(n) { if (n <= 1) return 1; return n * fact(n - 1); }
function pair(a, b) { return a + "/" + b; }
function down(n) { down(n + 1); }
function main() {
    trace(greeting, fact(6), pair("x"), pair("p", "q", "r"));
    x = missing + 1;
    down(0);
    trace(toUpper(greeting).length, NumFormat(1234.5, 2), round(2.345, 2));
}
