// Settings shots: the hub, the theme choice, the password change (wide, narrow, a refused check)
// and the account deletion's warning, code and failed-code steps.
#include "shot_backend.h"
#include "shot_registry.h"

#include "features/settings/account_deletion_page.h"
#include "features/settings/privacy_settings_page.h"
#include "features/settings/settings_page.h"
#include "features/settings/theme_settings_page.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_text_field.h"
#include "kit/toast_queue.h"
#include "providers/theme_provider.h"
#include "settings_routes.h"

#include <QApplication>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace solmek::shots {
namespace {

// One theme provider serves the theme and privacy shots. It is made on the first call rather than
// at static initialisation, because its parent, the application object, must exist by then.
ThemeProvider &provider()
{
    static auto *theme = new ThemeProvider(qApp);
    return *theme;
}

QWidget *privacy(QWidget *window, QSize size, bool refused)
{
    window->setFixedSize(size);
    // The toast queue is shared by the process, so a message left by an earlier shot would
    // otherwise show up in this one.
    ToastQueue::instance()->clear();
    auto *page = new PrivacySettingsPage(nullptr, &provider());
    if (refused) {
        // The two passwords differ in their last letter. The click is queued with a 0 ms timer, so
        // it runs from the event loop after this builder has returned the page, not while the page
        // is still being put together.
        page->newField()->setText(u"abc"_s);
        page->confirmField()->setText(u"abd"_s);
        QTimer::singleShot(0, page, [page] { page->updateButton()->click(); });
    }
    return page;
}

test::FakeBackend *held = nullptr;

test::FakeBackend &deletionBackend()
{
    // Whether this is the first use has to be read before pointedBackend, which fills held; read
    // afterwards, it would be false each time and the routes would never be installed.
    const bool fresh = !held;
    test::FakeBackend *backend = pointedBackend(held);
    if (fresh) {
        const QJsonObject ok{{u"success"_s, true}};
        // The request for a code and the Apple revocation both answer with success, so the page
        // can move past its warning. They are registered ahead of the general settings routes.
        backend->on(u"POST"_s, u"/auth/delete-account/request"_s, test::FakeResponse::json(ok));
        backend->on(u"POST"_s, u"/oauth/apple/revoke"_s, test::FakeResponse::json(ok));
        test::installSettingsRoutes(*backend);
    }
    return *backend;
}

// The deletion page at `step`: 0 the warning, 1 the code step, 2 a refused code.
QWidget *deletion(QWidget *window, int step)
{
    window->setFixedSize(QSize(720, 960));
    deletionBackend();
    auto *page = new AccountDeletionPage;
    // Steps 1 and 2 both pass the warning with this click. Step 2 then waits until 400 ms before
    // it types the code, since the code step appears only after the first request is answered.
    if (step >= 1)
        QTimer::singleShot(0, page, [page] { page->deleteButton()->click(); });
    if (step == 2) {
        QTimer::singleShot(400, page, [page] {
            page->codeField()->setText(u"000111"_s);
            page->confirmButton()->click();
        });
    }
    return page;
}

} // namespace

SOLMEK_SHOT(
    "settings-hub",
    [](QWidget *w) {
        // The window is fixed at the same size that is registered for the shot below; change the
        // two together.
        w->setFixedSize(QSize(600, 560));
        return new SettingsPage;
    },
    QSize(600, 560), 200);
SOLMEK_SHOT(
    "settings-theme",
    [](QWidget *w) {
        w->setFixedSize(QSize(700, 560));
        return new ThemeSettingsPage(nullptr, &provider());
    },
    QSize(700, 560), 200);
SOLMEK_SHOT(
    "settings-privacy-wide", [](QWidget *w) { return privacy(w, QSize(1100, 720), false); }, QSize(1100, 720), 200);
SOLMEK_SHOT(
    "settings-privacy-narrow", [](QWidget *w) { return privacy(w, QSize(600, 1000), false); }, QSize(600, 1000), 200);
SOLMEK_SHOT(
    "settings-privacy-error", [](QWidget *w) { return privacy(w, QSize(600, 1000), true); }, QSize(600, 1000), 700);
SOLMEK_SHOT(
    "account-deletion-warning", [](QWidget *w) { return deletion(w, 0); }, QSize(720, 960), 200);
SOLMEK_SHOT(
    "account-deletion-code", [](QWidget *w) { return deletion(w, 1); }, QSize(720, 960), 600);
SOLMEK_SHOT(
    "account-deletion-error", [](QWidget *w) { return deletion(w, 2); }, QSize(720, 960), 1200);

} // namespace solmek::shots
