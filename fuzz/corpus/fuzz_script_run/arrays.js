var cells[4];
function main() {
    cells[1] = "mid";
    var a = array(3);
    var parts = split("a,b;c", ",;");
    a[0] = [1, 'x,y', 3];
    trace(length(cells), cells[1], parts[2], bound(a), NToken("a::b::c", "::", 2));
    var s = "ab";
    for (var i = 0; i < 6; i += 1) { s = s + s; }
    trace(length(s), mid(s, 2, 3), space(3) + "|");
}
