#pragma once

#include <QString>

namespace solmek::test {

// Puts preferences, documents and caches of the test process into test folders
// and forgets open stores, so each test case starts from clean files.
void useTestPaths();
void clearTestFiles();

} // namespace solmek::test
