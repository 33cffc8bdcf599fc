#pragma once

#include <QString>
#include <QStringList>

namespace solmek {
class CoreServices;
class UiHost;
} // namespace solmek

namespace solmek::test {

// Puts preferences, documents and caches of the test process into test folders, installs the
// session hooks the HTTP client reads (served by auth, as after the start-up)
// and forgets open stores, so each test case starts from clean files.
void useTestPaths();
void clearTestFiles();

class FakeBackend;
// useTestPaths, the brand, every host pointed at `backend` (which starts listening) and the
// HTTP client ready. False when the backend could not listen.
bool startWithFakeBackend(FakeBackend &backend);
// startWithFakeBackend, then a token pair valid for an hour stored (so no request tries a
// refresh first) and `ui` installed as the UI host.
bool startSignedInWithFakeBackend(FakeBackend &backend, UiHost &ui);

// The process's services object, as runApplication hands it to the router and the pages.
CoreServices &services();

// The log file as written so far; empty when there is none.
QString logFileText();
QStringList logFileLines();

// Sends one probe through the application's HTTP client, with the steps its requests take
// before they leave (the token read from the credential store when `throughAuth`), and waits for
// the answer. The store and the network stack both take their work in turn, so once the probe is
// back a request started before it, with no more steps before it leaves, has reached `backend`:
// a check that nothing more was sent comes after this. Events are drained before and after.
// False when the probe got no answer.
bool settleNetwork(FakeBackend &backend, bool throughAuth = true);

// Drains events, then reads the credential store `chain` times, one read after the other. The
// store runs its jobs in turn, so any chain of reads started before, no longer than `chain`, has
// ended when this returns (the start-up probe reads three entries in a row); events are drained
// after.
void settleCredentialStore(int chain = 3);

} // namespace solmek::test
