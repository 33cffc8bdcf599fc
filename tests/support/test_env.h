#pragma once

#include <QString>

namespace solmek::test {

// Puts preferences, documents and caches of the test process into test folders
// and forgets open stores, so each test case starts from clean files.
void useTestPaths();
void clearTestFiles();

class FakeBackend;
// useTestPaths, the brand, every host pointed at `backend` (which starts listening) and the
// HTTP client ready. False when the backend could not listen.
bool startWithFakeBackend(FakeBackend &backend);

} // namespace solmek::test
