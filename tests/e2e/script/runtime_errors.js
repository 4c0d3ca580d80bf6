// Every failing statement is reported, and the body goes on after each.
function main() {
    a = missing + 1;
    trace("after first");
    b = alsomissing + 1;
    trace("after second");
}
