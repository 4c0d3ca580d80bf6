// The focus stages share a dataset "ds" whose writes are traced, and play
// the user's keys from their timer once the focus is where the stage puts
// it: the end runs inside a focus change or a key, and the key typed right
// after it must reach a live control or none.
function Written(o, row, column, oldValue, newValue) { trace("written", column, oldValue, newValue); }
function PlayOnce(first, second, third) {
  KillTimer(2);
  replay(first, second, third, "text Q");
}
