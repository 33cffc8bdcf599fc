#pragma once

#include <QString>

class QObject;

namespace solmek {

// A plugin next to the executable, loaded on the first call that needs it: what is behind it
// (and every library that pulls in) stays out of a process that never asks. A failed load is
// remembered with its reason and not retried until the directory changes.
class OnDemandModule {
public:
    // `fileBase` is the file's name without its suffix; `tag` starts the module's debug lines.
    OnDemandModule(QString fileBase, QString tag);

    // The plugin's object once it implements `iid`; nullptr with the reason in `error` otherwise.
    QObject *instance(const char *iid, QString *error);
    bool isLoaded() const { return m_instance != nullptr; }
    // Where the module is looked for: the application's own folder unless set (tests set it).
    void setDirectory(const QString &dir);
    QString path() const;

private:
    QString m_fileBase;
    QString m_tag;
    QString m_directory;
    QObject *m_instance = nullptr;
    bool m_attempted = false;
    QString m_error;
};

} // namespace solmek
