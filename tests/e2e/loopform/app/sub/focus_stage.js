// The focus stages share a dataset "ds" whose writes are traced, and play
// the user's keys once from their timer, when the stage is ready for input
// (ReadyToPlay, stage.js), with the focus where the stage puts it: the end
// runs inside a focus change or a key, and the key typed right after it
// must reach a live control or none.
function Written(o, row, column, oldValue, newValue) { trace("written", column, oldValue, newValue); }
function PlayOnce(control, first, second, third) {
  if (!ReadyToPlay()) return;
  control.SetFocus();
  replay(first, second, third, "text Q");
}
