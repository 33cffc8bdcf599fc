#pragma once

#include "platform/clipboard.h"
#include "shell/app_scaffold.h"
#include "shell/diagnostics_actions.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace solmek {

class CopyIdRow;

// "/settings/diagnostics/copy": the user id (of the leader while acting for one), the access
// token (never shown: twelve dots) and the version, each a row that copies it.
class CopyIdsPage : public AppScaffold {
    Q_OBJECT
public:
    explicit CopyIdsPage(QWidget *parent = nullptr);
    // `clipboard` null: the system's.
    explicit CopyIdsPage(Clipboard *clipboard, QWidget *parent = nullptr);

    static inline const QString hiddenToken = QStringLiteral("••••••••••••");
    static inline const QString noValue = QStringLiteral("—");

    CopyIdRow *userIdRow() const { return m_userId; }
    CopyIdRow *tokenRow() const { return m_token; }
    CopyIdRow *versionRow() const { return m_version; }
    bool isBusy() const { return m_busy; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void readTarget();
    void handleTap(CopyIdRow *row, const std::optional<QString> &value, const QString &copiedText);
    QCoro::Task<void> copyAuthToken();
    QCoro::Task<std::optional<QString>> readAuthToken();

    QtClipboard m_systemClipboard;
    Clipboard *m_clipboard = &m_systemClipboard;
    CopyIdRow *m_userId = nullptr;
    CopyIdRow *m_token = nullptr;
    CopyIdRow *m_version = nullptr;
    DiagnosticsTarget m_target;
    bool m_busy = false;
    bool m_shown = false;
};

} // namespace solmek
