// Contact and diagnostics shots: the public and the settings contact pages (empty, filled, a
// refused lead, the stacked buttons), the diagnostics page, the upload card, the copy sheet and
// the copy page.
#include "shot_backend.h"
#include "shot_registry.h"

#include "features/auth/api.h"
#include "features/settings/contact_form_content.h"
#include "features/settings/contact_us_page.h"
#include "features/settings/copy_ids_page.h"
#include "features/settings/diagnostics_settings_page.h"
#include "features/settings/settings_contact_page.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_text_field.h"
#include "kit/toast_queue.h"
#include "lead_routes.h"
#include "models/user.h"
#include "services/app/app_version.h"
#include "services/auth/auth_service.h"
#include "shell/diagnostics_actions.h"
#include "shell/log_upload_card.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace solmek::shots {
namespace {

// Builders here size the window, put in place the process-wide state a shot depends on, and return
// a new page. The contact builders clear the shared toast queue, construct the page and let fill()
// write its fields; the refused variant also installs the lead routes and presses submit. The
// diagnostics and copy-ids builders switch the signed-in user to an administrator before
// constructing the page, and a timer restores the earlier user. Clicks, cards and sheets are
// queued with a zero timer, so they run from the event loop after the builder has returned its
// page.
test::FakeBackend *held = nullptr;

void leadBackend()
{
    // Must be read before held is passed on: once pointedBackend() has filled it, a first call
    // can't be told from a later one, and the routes would not be installed.
    const bool fresh = !held;
    test::FakeBackend *backend = pointedBackend(held);
    if (fresh)
        test::installLeadRoutes(*backend);
}

// The refused case is a filled form with a different address that is also submitted.
enum class Fill { empty, filled, refused };

void fill(ContactFormContent *form, Fill how)
{
    // True for refused as well, so the name, phone and message are the same in both filled cases.
    const bool filled = how != Fill::empty;
    form->emailField()->setText(how == Fill::refused ? u"maya@invalid.test"_s
                                : filled             ? u"maya@example.com"_s
                                                     : QString());
    form->nameField()->setText(filled ? u"Maya Rao"_s : QString());
    form->phoneField()->setText(filled ? u"+91 98200 12345"_s : QString());
    form->messageField()->setText(filled ? u"We run two cafés and want the weekly brief in Hindi too."_s : QString());
    if (how == Fill::refused) {
        leadBackend();
        // The form is the timer's context object, so the click is dropped if the form is destroyed
        // before the event loop gets to it.
        QTimer::singleShot(0, form, [form] { form->submitButton()->click(); });
    }
}

QWidget *contactUs(QWidget *window, Fill how)
{
    window->setFixedSize(QSize(900, 1100));
    // The queue is a singleton that outlives the page, so a toast left by an earlier shot could
    // otherwise appear in this one.
    ToastQueue::instance()->clear();
    auto *page = new ContactUsPage(test::services());
    fill(page->form(), how);
    return page;
}

// The size is a parameter because the layout depends on it: the stacked shot passes a width of
// 360, the others 760. Keep it equal to the size in the registration.
QWidget *settingsContact(QWidget *window, QSize size, Fill how)
{
    window->setFixedSize(size);
    ToastQueue::instance()->clear();
    auto *page = new SettingsContactPage(test::services());
    fill(page->form(), how);
    return page;
}

// An administrator while the page is built and first shown (the user id is read then), the
// earlier user afterwards.
void asAdministrator()
{
    AuthService &auth = AuthService::instance();
    // Kept as an optional, so a state with no user is restored as no user.
    const std::optional<User> before = auth.currentUser();
    User admin;
    admin.id = u"6650c1f2a9e4b71d3c8f0a52"_s;
    admin.name = u"Maya Rao"_s;
    admin.role = u"admin"_s;
    auth.setCurrentUserForTesting(admin);
    // Tied to the application, not to the page, so the restore still happens when the page is gone
    // before the 300 ms are up.
    QTimer::singleShot(300, qApp, [before] { AuthService::instance().setCurrentUserForTesting(before); });
}

QWidget *diagnostics(QWidget *window)
{
    window->setFixedSize(QSize(700, 600));
    asAdministrator();
    return new DiagnosticsSettingsPage;
}

void withVersion()
{
    AppVersion::resetForTesting();
    AppVersion::setPackageInfoSourceForTesting([] { return AppVersion::PackageInfo{u"1.8.2"_s, u"418"_s}; });
    // Blocks until the coroutine has finished, so the version is loaded before the caller builds
    // its page.
    QCoro::waitFor(AppVersion::initialize());
}

} // namespace

SOLMEK_SHOT(
    "contact-us-empty", [](QWidget *w) { return contactUs(w, Fill::empty); }, QSize(900, 1100), 200);
SOLMEK_SHOT(
    "contact-us-filled", [](QWidget *w) { return contactUs(w, Fill::filled); }, QSize(900, 1100), 200);
SOLMEK_SHOT(
    "contact-us-refused", [](QWidget *w) { return contactUs(w, Fill::refused); }, QSize(900, 1100), 800);
SOLMEK_SHOT(
    "settings-contact-empty", [](QWidget *w) { return settingsContact(w, QSize(760, 860), Fill::empty); },
    QSize(760, 860), 200);
SOLMEK_SHOT(
    "settings-contact-filled", [](QWidget *w) { return settingsContact(w, QSize(760, 860), Fill::filled); },
    QSize(760, 860), 200);
SOLMEK_SHOT(
    "settings-contact-refused", [](QWidget *w) { return settingsContact(w, QSize(760, 960), Fill::refused); },
    QSize(760, 960), 800);
SOLMEK_SHOT(
    "settings-contact-stacked", [](QWidget *w) { return settingsContact(w, QSize(360, 980), Fill::filled); },
    QSize(360, 980), 200);
SOLMEK_SHOT(
    "settings-diagnostics", [](QWidget *w) { return diagnostics(w); }, QSize(700, 600), 200);
SOLMEK_SHOT(
    "diagnostics-upload-card",
    [](QWidget *w) {
        QWidget *page = diagnostics(w);
        QTimer::singleShot(0, page, [page] { LogUploadCard::open(page); });
        return page;
    },
    QSize(700, 600), 400);
SOLMEK_SHOT(
    "diagnostics-copy-sheet",
    [](QWidget *w) {
        // Comes before diagnostics() because waitFor() runs a nested event loop. Called later, it
        // would use up part of the 300 ms as administrator.
        withVersion();
        QWidget *page = diagnostics(w);
        QTimer::singleShot(0, page, [page] { showCopyOptionsSheet(page); });
        return page;
    },
    QSize(700, 600), 600);
SOLMEK_SHOT(
    "settings-copy-ids",
    [](QWidget *w) {
        withVersion();
        w->setFixedSize(QSize(700, 520));
        asAdministrator();
        return new CopyIdsPage;
    },
    QSize(700, 520), 300);

} // namespace solmek::shots
