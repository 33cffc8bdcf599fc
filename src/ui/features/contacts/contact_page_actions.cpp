/*
 * Builds the bar pieces and runs the writes that contact pages share. confirmThenWrite asks first
 * and hands a confirmed write to runWrite, which turns an exception into a toast and a false
 * result. Both coroutines hold the page through a QPointer, since it can be destroyed while they
 * wait.
 */
#include "features/contacts/contact_page_actions.h"

#include "features/contacts/contacts_style.h"
#include "kit/elegant_toast.h"
#include "kit/glyph_button.h"
#include "kit/progress_indicator.h"
#include "services/http/error_translator.h"
#include "theme/app_theme.h"

#include <QPointer>
#include <QUrl>

#include <exception>
#include <optional>

namespace solmek::ContactPageActions {

QString contactLocation(const QString &contactId)
{
    // An id such as "a/b" becomes "a%2Fb", so a slash in it can't start another path segment.
    return QStringLiteral("/contacts/") + QString::fromUtf8(QUrl::toPercentEncoding(contactId));
}

GlyphButton *headerButton(char32_t glyph, const QString &name, const QString &objectName)
{
    auto *button = new GlyphButton(glyph, name);
    button->setObjectName(objectName);
    button->setToolTip(name);
    button->setGlyphSize(ContactsStyle::actionGlyph);
    button->setColorToken(&AppTheme::txtPrimary);
    return button;
}

PageActionBuilder busyRing(const QString &objectName, const QString &accessibleName)
{
    return [objectName, accessibleName]() -> QWidget * {
        auto *ring = new CircularLoader;
        ring->setObjectName(objectName);
        ring->setAccessibleName(accessibleName);
        return ring;
    };
}

QCoro::Task<bool> runWrite(QWidget *page, QString failureTitle, std::function<QCoro::Task<void>()> write)
{
    QPointer<QWidget> self(page);
    std::optional<QString> failure;
    try {
        auto request = write();
        co_await std::move(request);
    } catch (const std::exception &error) {
        failure = friendlyErrorMessage(error);
    }
    // The toast is raised after the catch block has been left. self is null here if the page went
    // away during the write.
    if (failure)
        showError(self.data(), failureTitle, *failure);
    co_return !failure;
}

QCoro::Task<Outcome> confirmThenWrite(QWidget *page, QString title, QString confirmLabel, ElegantConfirmOptions options,
                                      QString failureTitle, std::function<QCoro::Task<void>()> write)
{
    QPointer<QWidget> self(page);
    auto asking = showElegantConfirm(page, title, confirmLabel, options);
    const std::optional<bool> confirmed = co_await std::move(asking);
    // A dismissed question (no value), a "no" and a page that has gone end alike: the write isn't
    // started.
    if (!self || !confirmed || !*confirmed)
        co_return Outcome::declined;
    auto writing = runWrite(page, failureTitle, std::move(write));
    const bool done = co_await std::move(writing);
    co_return done ? Outcome::done : Outcome::failed;
}

} // namespace solmek::ContactPageActions
