#pragma once

namespace solmek::test {

// Runs what this thread already has due: posted events, zero-interval timers, ready sockets,
// deferred deletes, and what they post in turn, until a round finds nothing left to run. A check
// that something did not happen comes after this, not after a fixed wait: whatever would have
// made it happen has had its turn. Timers with an interval and work on other threads are not
// waited for.
void drainEvents();

} // namespace solmek::test
