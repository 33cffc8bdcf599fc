#pragma once

#include "platform/overlay_host.h"

#include <QPointer>

namespace solmek {

// The card shown while the logs upload: a spinner, "Uploading logs…" and "Tap back to cancel"
// in small print. A tap outside, Escape or the back key only hides it; the upload goes on.
class LogUploadCard : public OverlayEntry {
    Q_OBJECT
public:
    static inline const QString title = QStringLiteral("Uploading logs…");
    static inline const QString hint = QStringLiteral("Tap back to cancel");

    explicit LogUploadCard(QWidget *parent = nullptr);
    ~LogUploadCard() override;

    // Shows the card over `context`'s window; null when that window has no overlay host.
    static LogUploadCard *open(const QWidget *context);

protected:
    void layoutContent() override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_counted = false;
};

} // namespace solmek
