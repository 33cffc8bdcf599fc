#pragma once

#include "kit/list_page_frame_state.h"

#include <QMargins>
#include <QString>

#include <functional>

class QLabel;

namespace solmek {

class PrimaryButton;

// The error view of the page frames: a heading, the failure's text under it and a "Retry"
// button, centred in a column (stretch, heading, failure, button, stretch: a page may insert
// its own widget into that QVBoxLayout). Named by its heading; the failure is its description.
class PageErrorView : public ListPageFrameState {
    Q_OBJECT
public:
    PageErrorView(const QString &title, const QString &retryText, QMargins padding, std::function<void()> onRetry,
                  QWidget *parent = nullptr);

    QLabel *titleLabel() const { return m_title; }
    QLabel *failureLabel() const { return m_failure; }
    PrimaryButton *retryButton() const { return m_retry; }
    // Shows `failure` (as plain text: it may be the server's).
    void setFailure(const QString &failure);

private:
    QLabel *m_title = nullptr;
    QLabel *m_failure = nullptr;
    PrimaryButton *m_retry = nullptr;
};

} // namespace solmek
