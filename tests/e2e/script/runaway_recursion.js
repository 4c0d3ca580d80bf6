// Unbounded recursion stops at the call-depth limit: one error, and the
// whole chain of calls that led there ends.
function down(n) { down(n + 1); down(n + 1); }

function main() {
    down(0);
    trace("not reached");
}
