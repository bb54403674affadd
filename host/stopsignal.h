// SIGTERM, sent by a shutdown or by `kill`, stops the game as a quit the
// player confirmed would, without the question: both hosts report it through
// Host::stopRequested().
#pragma once

namespace host {

// Catches SIGTERM from now on; the program calls it when it makes its host.
void catchStopSignal();
// Whether SIGTERM has come.
bool stopSignalled();

}  // namespace host
