#pragma once

#include <QString>

namespace solmek {

class MediaBackend;

// The media framework lives in a module of its own (solmek_media next to the executable),
// loaded when something first plays or records: a start that does neither maps neither the
// framework nor the sound server's libraries.
class MediaModule {
public:
    MediaModule() = delete;

    // The module's backend, loaded on the first call; nullptr when it cannot load, with the
    // reason in `error`.
    static MediaBackend *backend(QString *error = nullptr);
    static bool isLoaded();
    static void setModuleDirectory(const QString &dir);
    static QString modulePath();
};

} // namespace solmek
