/*
 * Shows a centred title, a failure text and a retry button. The constructor fixes the title and
 * the retry callback, while setFailure() can replace the failure text later.
 */
#include "kit/page_error_view.h"

#include "kit/elegant_button_primary.h"
#include "theme/app_theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace solmek {

PageErrorView::PageErrorView(const QString &title, const QString &retryText, QMargins padding,
                             std::function<void()> onRetry, QWidget *parent)
    : ListPageFrameState(QAccessible::Grouping, false, parent)
{
    setAccessibleName(title);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(padding);
    column->setSpacing(AppTheme::space8);
    // Together with the stretch at the end, this keeps the group centred vertically.
    column->addStretch();
    m_title = new QLabel(title, this);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    column->addWidget(m_title);
    m_failure = new QLabel(this);
    m_failure->setAlignment(Qt::AlignCenter);
    m_failure->setWordWrap(true);
    // The server's text stays text.
    m_failure->setTextFormat(Qt::PlainText);
    column->addWidget(m_failure);
    // The callback is moved into the button, so onRetry must not be used after this line.
    m_retry = new PrimaryButton(retryText, std::move(onRetry), this);
    m_retry->setAccessibleName(retryText);
    column->addWidget(m_retry, 0, Qt::AlignCenter);
    column->addStretch();
}

void PageErrorView::setFailure(const QString &failure)
{
    m_failure->setText(failure);
    // The accessible name stays the title, so the failure is given to assistive tools as the
    // description.
    setAccessibleDescription(failure);
}

} // namespace solmek
