#pragma once

#include "kit/kit_button.h"

#include <QString>
#include <QTimer>

namespace solmek {

// The icon button under a finished assistant answer: copies the raw text (markdown kept) and
// shows a check for a moment.
class CopyMessageButton : public KitButton {
    Q_OBJECT
public:
    static constexpr int resetMs = 1500;

    explicit CopyMessageButton(QString text, QWidget *parent = nullptr);

    void setText(const QString &text) { m_text = text; }
    const QString &copyText() const { return m_text; }
    bool isCopied() const { return m_copied; }
    // Milliseconds until the check goes, -1 when none is shown.
    int resetRemainingMs() const { return m_resetTimer.isActive() ? m_resetTimer.remainingTime() : -1; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void handleCopy();
    void setCopied(bool copied);

    QString m_text;
    bool m_copied = false;
    // A child: it dies with the button, so a pending reset never outlives it.
    QTimer m_resetTimer;
};

} // namespace solmek
