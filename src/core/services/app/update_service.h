#pragma once

#include <QCoro/QCoroTask>
#include <QObject>

namespace solmek {

// The self-update: reads the update manifest and holds what it found. (Start-up stand-in:
// no manifest is read yet; a check completes with no update and no forced update.)
class UpdateService : public QObject {
    Q_OBJECT
public:
    static UpdateService &instance();

    // Callers at start-up and on return to the foreground do not wait for it; it never throws.
    QCoro::Task<void> checkForUpdate();

    bool isForceUpdateRequired() const { return m_forceUpdate; }
    int checkCount() const { return m_checkCount; }

Q_SIGNALS:
    void changed();

private:
    explicit UpdateService(QObject *parent = nullptr) : QObject(parent) {}
    bool m_forceUpdate = false;
    int m_checkCount = 0;
};

} // namespace solmek
