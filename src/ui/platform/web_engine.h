#pragma once

#include <QByteArray>
#include <QString>

namespace solmek {

class WebEngineBackend;

// The web engine lives in a module of its own (solmek_webengine next to the executable),
// loaded when the first web view is needed: a start that shows none maps neither the engine
// nor an OpenGL driver.
class WebEngine {
public:
    WebEngine() = delete;

    // The module's backend, loaded on the first call; nullptr when it cannot load, with the
    // reason in `error`. A failed load is not retried until the module directory changes.
    static WebEngineBackend *backend(QString *error = nullptr);
    static bool isLoaded();
    // A custom scheme the engine must know before its first view; registered when the module loads.
    static void addScheme(const QByteArray &scheme);
    // Where the module is looked for: the application's own folder unless set (tests set it).
    static void setModuleDirectory(const QString &dir);
    static QString modulePath();
};

} // namespace solmek
