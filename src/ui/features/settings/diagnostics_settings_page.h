#pragma once

#include "shell/app_scaffold.h"

#include <QCoro/QCoroTask>
#include <QList>

namespace solmek {

class Clipboard;
class PollClock;
class SettingsMenuRow;

// "/settings/diagnostics": the upload of the logs (administrators only), the copy sheet, the
// contact form and a fresh start of the vertical onboarding prototype, one row each.
class DiagnosticsSettingsPage : public AppScaffold {
    Q_OBJECT
public:
    explicit DiagnosticsSettingsPage(QWidget *parent = nullptr);
    // `clock` times the upload's wait; `clipboard` null: the system's.
    DiagnosticsSettingsPage(PollClock &clock, Clipboard *clipboard, QWidget *parent = nullptr);

    // In order; the upload row only for administrators.
    const QList<SettingsMenuRow *> &rows() const { return m_rows; }
    SettingsMenuRow *row(const QString &title) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<void> startNewFlow();

    PollClock &m_clock;
    Clipboard *m_clipboard = nullptr;
    QList<SettingsMenuRow *> m_rows;
};

} // namespace solmek
