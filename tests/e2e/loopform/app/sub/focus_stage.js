// The focus stages share a dataset "ds" whose writes are traced, and play
// the user's keys from their timer once the focus is where the stage puts
// it: the end runs inside a focus change or a key, and the key typed right
// after it must reach a live control or none. Keys played before the stage
// shows are lost, so they go again until one reached the control (its
// OnKeyDown runs Keyed): first after a long while, then each time after
// twice as long, so that a loaded machine plays them whole before they
// start again (keys played twice would type twice).
var keyed = 0;
var retryMs = 1500;
function Written(o, row, column, oldValue, newValue) { trace("written", column, oldValue, newValue); }
function Keyed(o, key) { keyed = 1; }
function PlayOnce(control, first, second, third) {
  if (keyed == 1) { KillTimer(2); return; }
  KillTimer(2);
  SetTimer(2, retryMs);
  if (retryMs < 4000) retryMs = retryMs * 2;
  control.SetFocus();
  replay(first, second, third, "text Q");
}
