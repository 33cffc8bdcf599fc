#pragma once

#include "services/auth/x_link_hijack_guard.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QLabel;

namespace solmek {

class PrimaryButton;

// Explains why Sign in with X cannot finish while the X app opens X links itself, with one
// button to that app's setting. A bottom sheet that lives only while it is shown.
class XLinkHandoffSheet : public QWidget {
    Q_OBJECT
public:
    static inline const QString title = QStringLiteral("X is set to open Twitter links in its own app");
    static inline const QString text = QStringLiteral(
        "That stops Sign in with X from working. One toggle in X's settings will fix it for good — only takes a "
        "moment.");
    static inline const QString buttonLabel = QStringLiteral("Open X settings");

    // Shows the sheet over `context`'s window (the main window without one) and completes with
    // the choice: the button gives openSettings, closing the sheet any other way dismissed.
    static QCoro::Task<XLinkHandoffChoice> show(QWidget *context);

    explicit XLinkHandoffSheet(QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_title; }
    QLabel *textLabel() const { return m_text; }
    PrimaryButton *settingsButton() const { return m_button; }

private:
    void applyColors();

    QLabel *m_tile = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_text = nullptr;
    PrimaryButton *m_button = nullptr;
};

} // namespace solmek
