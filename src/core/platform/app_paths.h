#pragma once

#include <QString>

namespace solmek {

// The platform's documents and temporary folders.
class AppPaths {
public:
    // Created when missing.
    static QString documentsDirectory();
    static QString temporaryDirectory();
};

} // namespace solmek
