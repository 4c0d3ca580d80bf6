// The traces of the transaction forms: a dataset's rows (count, then each
// name with its row type) and a callback that prints its arguments and the
// state the reply left.
function Rows(ds) {
    var text = ds.RowCount() + ":";
    for (var i = 0; i < ds.RowCount(); i += 1)
        text = text + " " + ds.GetColumn(i, "name") + "/" + ds.GetRowType(i);
    return text;
}
function cb(svc, code, msg) {
    trace("cb", svc, code, msg);
    trace("dsOut", Rows(dsOut));
    trace("dsLocal", Rows(dsLocal));
    trace("answer", answer);
}
