#pragma once

#include <QString>

namespace solmek {

class PdfBackend;

// The PDF renderer lives in a module of its own (solmek_pdf next to the executable), loaded
// when the first PDF is shown.
class PdfModule {
public:
    PdfModule() = delete;

    // The module's backend, loaded on the first call; nullptr when it cannot load, with the
    // reason in `error`.
    static PdfBackend *backend(QString *error = nullptr);
    static bool isLoaded();
    static void setModuleDirectory(const QString &dir);
    static QString modulePath();
};

} // namespace solmek
