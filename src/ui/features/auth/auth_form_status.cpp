#include "features/auth/auth_form_status.h"

#include "features/auth/auth_message_box.h"

namespace solmek {

AuthFormStatus::AuthFormStatus(std::function<void()> refresh) : m_refresh(std::move(refresh)) {}

AuthMessageBox *AuthFormStatus::makeErrorBox(QWidget *parent)
{
    m_errorBox = new AuthMessageBox(AuthMessageBox::Kind::error, parent);
    return m_errorBox;
}

void AuthFormStatus::setError(std::optional<QString> message)
{
    m_error = std::move(message);
    if (m_error && m_errorBox)
        m_errorBox->setMessage(*m_error);
    if (m_refresh)
        m_refresh();
}

QCoro::Task<void> AuthFormStatus::run(QPointer<QObject> page, std::function<QCoro::Task<bool>()> request,
                                      QString refusedMessage, std::function<void()> onSuccess)
{
    m_loading = true;
    setError(std::nullopt);
    std::optional<QString> failure;
    try {
        // Named, not awaited as a temporary: GCC 12 can destroy temporaries of a co_await twice.
        QCoro::Task<bool> pending = request();
        if (!co_await pending)
            failure = refusedMessage;
    } catch (const std::exception &e) {
        failure = QStringLiteral("An error occurred: ") + QString::fromUtf8(e.what());
    }
    // This status lives in the page: once the page is gone, so is this.
    if (!page)
        co_return;
    if (!failure && onSuccess)
        onSuccess();
    m_loading = false;
    setError(failure);
}

} // namespace solmek
