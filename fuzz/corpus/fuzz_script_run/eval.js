var code = "1 + 2 * 3";
function main() {
    var r = eval(code);
    var s = "eval(s)";
    trace(eval("r + 1"), eval("1 +* 2"), iif(r > 1, "big", "small"));
    trace(eval(s));
}
