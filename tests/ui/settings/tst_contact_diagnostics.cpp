/*
 * Works the contact form, the diagnostics page, the copy page and the copy sheet by clicks and key
 * presses, then checks what reached the fake backend, the toast queue, the recording UI host and
 * the fake clipboard. The form tests run in m_app, which has a real router; the diagnostics and
 * copy tests run in m_page, where navigation can only be seen in m_host. These fakes are shared by
 * all tests, so init() resets them and signs in an administrator with a token and a known version.
 * A test that needs another user, token or version has to change it after init() and before it
 * opens its page. Waiting checks are used where an effect arrives through the event loop, plain
 * ones where it must already hold.
 */
#include "app/root_scope.h"
#include "app_window.h"
#include "config/brand_config.h"
#include "fake_backend.h"
#include "fake_clipboard.h"
#include "fake_poll_clock.h"
#include "features/auth/api.h"
#include "features/settings/contact_form_content.h"
#include "features/settings/contact_us_page.h"
#include "features/settings/copy_id_row.h"
#include "features/settings/copy_ids_page.h"
#include "features/settings/diagnostics_settings_page.h"
#include "features/settings/settings_contact_page.h"
#include "features/settings/settings_menu_row.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_text_field.h"
#include "kit/toast_queue.h"
#include "lead_routes.h"
#include "models/user.h"
#include "platform/overlay_host.h"
#include "recording_ui_host.h"
#include "services/app/app_version.h"
#include "services/auth/auth_service.h"
#include "services/auth/auth_state.h"
#include "services/logging/file_logger.h"
#include "services/records/lead_service.h"
#include "shell/copy_sheet_row.h"
#include "shell/log_upload_card.h"
#include "test_env.h"
#include "test_records.h"
#include "test_tokens.h"
#include "test_widgets.h"
#include "view_models/team_context_view_model.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// A marker the upload tests write to the log and search for afterwards. Looking for this one line,
// not for an empty file, keeps the check valid when other lines are logged meanwhile.
const QString supportLine = QStringLiteral("[Diagnostics] a line for support");

// Returns a snapshot of the queue, so a waiting check must call it again on each try, as
// QTRY_VERIFY does with its expression. Callers look for a title with contains(), so unrelated
// toasts do no harm.
QStringList toastTitles()
{
    QStringList out;
    for (const auto &item : ToastQueue::instance()->items())
        out << item->title;
    return out;
}

std::optional<QString> toastMessage(const QString &title)
{
    for (const auto &item : ToastQueue::instance()->items()) {
        if (item->title == title)
            return item->message;
    }
    return std::nullopt;
}

// Sends real key presses, so the form sees one change per character, as with a user, and not a
// single setText(). The field is cleared first because the form may already hold the signed-in
// user's details, and the new text would be mixed with them.
void typeInto(QLineEdit *line, const QString &text)
{
    line->setFocus();
    line->clear();
    QTest::keyClicks(line, text);
}

// The id and address are fixed because expected values elsewhere repeat them: "u-maya" is what the
// user id rows copy, and the address fills the form's email field. Without a role the user gets no
// upload row.
User userNamed(const std::optional<QString> &name, const std::optional<QString> &role = std::nullopt)
{
    User user;
    user.id = u"u-maya"_s;
    user.email = u"maya@example.com"_s;
    user.name = name;
    user.role = role;
    return user;
}

// A page of its own in a window with the root models and an overlay host, without a router:
// its navigation goes through the UI host.
struct PageWindow {
    std::unique_ptr<QWidget> window;
    std::unique_ptr<RootScope> scope;

    // Kept apart from show() so that a test can change the root models in between, as the copy
    // page test does when it joins a team before it creates the page. Closing first lets it be
    // called again with a window still open.
    void prepare()
    {
        close();
        window = std::make_unique<QWidget>();
        scope = std::make_unique<RootScope>();
        holdRootScope(window.get(), scope.get());
        window->resize(900, 800);
        OverlayHost::install(window.get());
    }
    // The layout makes the window the parent of the page, so the page is deleted with it and
    // callers never delete it. Call it once after each prepare(), since a widget takes only one
    // layout. False means the window was not exposed in time.
    bool show(QWidget *page)
    {
        auto *layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }
    void close()
    {
        // The window goes first, and its pages with it, while the root models they may use still
        // exist. Plain member destruction runs in reverse order of declaration and would end the
        // scope first, so the windows are closed here explicitly.
        window.reset();
        scope.reset();
    }
};

} // namespace

// The contact form on both pages and the diagnostics page, copy page and copy sheet, used
// through their controls against the fake backend.
class ContactDiagnosticsTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    RecordingUiHost m_host;
    AppWindow m_app;
    PageWindow m_page;
    // Time moves only when a test advances it, so the 30 s limit of the upload can be reached
    // without waiting.
    FakePollClock m_clock;
    FakeClipboard m_clipboard;

    // Goes to the diagnostics page and pushes the contact page on top, so that there is a page to
    // return to once a lead is sent. Gives nullptr if the window did not open or the page is
    // missing or hidden; callers check this before they use the form.
    ContactFormContent *openSettingsForm(int width = 1200)
    {
        if (!m_app.open(QSize(width, 1000)))
            return nullptr;
        m_app.router->go(u"/settings/diagnostics"_s);
        m_app.router->push(u"/settings/contact"_s);
        auto *page = m_app.window->findChild<SettingsContactPage *>();
        return page && page->isVisible() ? page->form() : nullptr;
    }

    // Counts only submissions of the form; requests to other paths, such as a log upload, do not
    // show up here.
    QList<FakeRequest> leads() const { return m_backend.requestsTo(u"POST"_s, LeadService::submitPath); }

    // Sets the user and the authenticated flag together so that they can't disagree; nullopt signs
    // out. Tests call it before they open a page, replacing the user from init().
    void signIn(const std::optional<User> &user)
    {
        AuthService::instance().setCurrentUserForTesting(user);
        AuthState::instance().setAuthenticated(user.has_value());
    }

    // Flushes so that the line is in the file before an upload reads it. A failing QVERIFY here
    // marks the test as failed but returns only from this helper; the caller runs on.
    void writeLogLine()
    {
        FileLogger::logDetached(supportLine);
        QVERIFY(FileLogger::flush());
    }

    // Builds the page in a fresh window with the fake clock and clipboard handed in. The user's
    // role must be set before this call, as it decides which rows the page has. Returns nullptr if
    // the window is not exposed.
    DiagnosticsSettingsPage *openDiagnostics()
    {
        m_page.prepare();
        auto *page = new DiagnosticsSettingsPage(m_clock, &m_clipboard);
        return m_page.show(page) ? page : nullptr;
    }

    // Looks for a card that is both visible and unfinished: a hidden card may belong to an upload
    // still running, and a finished one may still be in the widget tree. Needs a prepared m_page,
    // since it reads its window.
    LogUploadCard *shownCard() const
    {
        for (LogUploadCard *card : m_page.window->findChildren<LogUploadCard *>()) {
            if (card->isVisible() && !card->isFinished())
                return card;
        }
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_host));
        UiHost::setInstance(&m_host);
        // These two parts are what the pages show and copy as "v1.8.2 (418)". The source is set
        // once, and init() has the version read from it again for each test.
        AppVersion::setPackageInfoSourceForTesting([] { return AppVersion::PackageInfo{u"1.8.2"_s, u"418"_s}; });
    }

    // Runs before each test, and for a test with a table before each of its rows, so no row sees
    // the requests, toasts or copies of the one before.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        m_backend.on(u"POST"_s, u"/auth/logout"_s, FakeResponse::json(QJsonObject{{u"success"_s, true}}));
        installLeadRoutes(m_backend);
        ToastQueue::instance()->clear();
        m_host.clear();
        m_clipboard.copied.clear();
        signIn(userNamed(u"Maya"_s, u"admin"_s));
        // The access token stored here is the text the token rows are later expected to copy.
        storeTokens(u"access-for-support"_s, u"refresh"_s, anHourFromNow());
        // A test may have left the version unknown, so it is reset and read anew. Waiting for the
        // read means that a page opened afterwards has the version at once.
        AppVersion::resetForTesting();
        QCoro::waitFor(AppVersion::initialize());
    }

    // Also runs after a test that returned early from a failed check, so its window does not stay
    // open into the next one.
    void cleanup()
    {
        m_app.close();
        m_page.close();
    }

    // A signed-in user's details fill the form.
    void theSignedInUserFillsTheForm()
    {
        User user = userNamed(u"Maya Rao"_s);
        user.phone = u"+91 98200 12345"_s;
        signIn(user);
        ContactFormContent *form = openSettingsForm();
        QVERIFY(form);
        QCOMPARE(form->emailField()->text(), u"maya@example.com"_s);
        QCOMPARE(form->nameField()->text(), u"Maya Rao"_s);
        QCOMPARE(form->phoneField()->text(), u"+91 98200 12345"_s);
        QVERIFY(form->submitButton()->isEnabled());
    }

    // Both buttons follow the address as it is typed; a likely one is sent trimmed.
    void theAddressGatesBothButtons_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("likely");
        QTest::newRow("a@b.c") << u"a@b.c"_s << true;
        QTest::newRow("no dot after @") << u"a@b"_s << false;
        QTest::newRow("a blank inside") << u"a b@c.d"_s << false;
        QTest::newRow("nothing before @") << u"@b.c"_s << false;
        QTest::newRow("two @") << u"a@b@c.d"_s << false;
        QTest::newRow("blanks around") << u" a@b.c "_s << true;
    }
    void theAddressGatesBothButtons()
    {
        QFETCH(QString, typed);
        QFETCH(bool, likely);
        ContactFormContent *form = openSettingsForm();
        QVERIFY(form);
        typeInto(form->emailField()->lineEdit(), typed);
        QCOMPARE(form->submitButton()->isEnabled(), likely);
        QCOMPARE(form->whatsAppButton()->isEnabled(), likely);
        if (!likely) {
            // The button is disabled here, so the click must have no effect; the list of leads is
            // read right after it.
            QTest::mouseClick(form->submitButton(), Qt::LeftButton);
            QVERIFY(leads().isEmpty());
            return;
        }
        QTest::mouseClick(form->submitButton(), Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, LeadService::submitPath, 1));
        const QJsonObject payload = leads().first().jsonObject().value(u"payload"_s).toObject();
        QCOMPARE(payload.value(u"email"_s).toString(), typed.trimmed());
    }

    // A refused or failed lead keeps the form and says why, by the first rule that applies.
    void aFailedLeadSaysWhy_data()
    {
        QTest::addColumn<int>("status"); // 0: the connection drops
        QTest::addColumn<QJsonValue>("body");
        QTest::addColumn<QString>("error");
        // The same body is also used for 429 and 503, which shows that the server's own text
        // appears for 422 but is passed over for those two.
        const QJsonObject withText{{u"message"_s, u"That address can't receive mail"_s}};
        QTest::newRow("422 with a message") << 422 << QJsonValue(withText) << u"That address can't receive mail"_s;
        // A message of 5 is not text, so the general sentence takes its place. The next row does
        // the same with a body that is an array and has no message at all.
        QTest::newRow("422, message not text")
            << 422 << QJsonValue(QJsonObject{{u"message"_s, 5}}) << u"Please check your details and try again."_s;
        QTest::newRow("400, no object") << 400 << QJsonValue(QJsonArray{u"bad"_s})
                                        << u"Please check your details and try again."_s;
        QTest::newRow("429") << 429 << QJsonValue(withText)
                             << u"Too many submissions from this network. Please try again in a few minutes."_s;
        QTest::newRow("503") << 503 << QJsonValue(withText)
                             << u"Our service is having trouble — please try again shortly."_s;
        QTest::newRow("offline") << 0 << QJsonValue()
                                 << u"You appear to be offline. Check your connection and try again."_s;
    }
    void aFailedLeadSaysWhy()
    {
        QFETCH(int, status);
        QFETCH(QJsonValue, body);
        QFETCH(QString, error);
        // Drops the lead routes that init() installed, so that the answer set next is the only one
        // for this path.
        m_backend.clearRoutes();
        m_backend.on(u"POST"_s, LeadService::submitPath,
                     status == 0 ? FakeResponse::dropped() : FakeResponse::json(status, body));
        ContactFormContent *form = openSettingsForm();
        QVERIFY(form);
        // Some text of the user's own, compared again after the failure to prove that the form was
        // not emptied.
        form->messageField()->textEdit()->setPlainText(u"Hello"_s);
        QVERIFY(!form->errorBox()->isVisible());
        QTest::mouseClick(form->submitButton(), Qt::LeftButton);
        QTRY_VERIFY(form->errorBox()->isVisible());
        QCOMPARE(form->errorBox()->message(), error);
        // The form must be ready for another try: no longer submitting, and with Submit enabled
        // again.
        QVERIFY(!form->isSubmitting());
        QVERIFY(form->submitButton()->isEnabled());
        QCOMPARE(form->messageField()->text(), u"Hello"_s);
        // Still on the page.
        QCOMPARE(m_app.router->location(), u"/settings/contact"_s);
    }

    // While it sends, both buttons wait and Submit shows its ring; the sent lead closes the page.
    void aSentLeadClosesTheSettingsPage()
    {
        m_backend.clearRoutes();
        // The 300 ms delay keeps the request under way while the checks after the click look at
        // the sending state. Without it the page could be gone before they ran.
        m_backend.on(u"POST"_s, LeadService::submitPath,
                     FakeResponse::json(QJsonObject{{u"status"_s, u"success"_s}}).withDelay(300));
        ContactFormContent *form = openSettingsForm();
        QVERIFY(form);
        QTest::mouseClick(form->submitButton(), Qt::LeftButton);
        // Checked without waiting: the loading state must be set within the click itself, so that
        // a quick second click finds the form already busy.
        QVERIFY(form->submitButton()->isLoading());
        QCOMPARE(form->submitButton()->accessibleName(), u"Submitting"_s);
        QVERIFY(!form->whatsAppButton()->isEnabled());
        QTRY_COMPARE(m_app.router->location(), u"/settings/diagnostics"_s);
        QVERIFY(toastTitles().contains(u"Thanks — we'll get back to you shortly"_s));
    }

    // On "/contact" opened directly, a sent lead goes home for a signed-in user (by the
    // window's width), else to sign-in; the bar's back goes to sign-in either way.
    void thePublicPageLeavesByItsRules_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("afterSend");
        // Both signed-in rows differ only in width: 1200 leads to the dashboard, 700 to the
        // unified home.
        QTest::newRow("signed in, wide") << true << 1200 << u"/dashboard"_s;
        QTest::newRow("signed in, narrow") << true << 700 << u"/unified-home"_s;
        QTest::newRow("signed out") << false << 1200 << u"/login"_s;
    }
    void thePublicPageLeavesByItsRules()
    {
        QFETCH(bool, signedIn);
        QFETCH(int, width);
        QFETCH(QString, afterSend);
        signIn(signedIn ? std::optional<User>(userNamed(u"Maya"_s)) : std::nullopt);
        QVERIFY(m_app.open(QSize(width, 1000)));
        // Uses go() and not push(), so there is no page beneath to return to and the rules for
        // leaving decide the target.
        m_app.router->go(u"/contact"_s);
        auto *page = qobject_cast<ContactUsPage *>(m_app.router->currentPage());
        QVERIFY(page);
        QCOMPARE(page->layoutFrame()->title(), u"Get in touch"_s);
        ContactFormContent *form = page->form();
        // Typed in all rows because a signed-out visitor has no details to fill the form, and
        // Submit stays disabled without a likely address.
        typeInto(form->emailField()->lineEdit(), u"ann@example.com"_s);
        QTest::mouseClick(form->submitButton(), Qt::LeftButton);
        QTRY_VERIFY(toastTitles().contains(u"Thanks — we'll get back to you shortly"_s));
        // Compares only the start, so a location with more after the expected path also passes.
        QTRY_VERIFY(m_app.router->location().startsWith(afterSend));
    }

    // The WhatsApp text: the lines present, an empty line between two; nothing goes to the server.
    void whatsAppCarriesTheForm_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        // Each value is trimmed before it is placed: " Ann " gives "From: Ann", and the message
        // loses its last blank and line break. The accented letter checks that text beyond ASCII
        // survives the link. In the next row the name is only blanks and the message is missing,
        // so both lines are left out.
        QTest::newRow("all three") << u" Ann "_s << u" Two cafés, one brief \n"_s
                                   << u"From: Ann\n\nEmail: ann@example.com\n\nTwo cafés, one brief"_s;
        QTest::newRow("only the address") << u"  "_s << QString() << u"Email: ann@example.com"_s;
    }
    void whatsAppCarriesTheForm()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        QFETCH(QString, text);
        ContactFormContent *form = openSettingsForm();
        QVERIFY(form);
        typeInto(form->emailField()->lineEdit(), u"ann@example.com "_s);
        typeInto(form->nameField()->lineEdit(), name);
        form->messageField()->textEdit()->setPlainText(message);
        QTest::mouseClick(form->whatsAppButton(), Qt::LeftButton);
        QCOMPARE(m_host.openedUrls.size(), 1);
        const QUrl url = m_host.openedUrls.first();
        QCOMPARE(url.host(), u"wa.me"_s);
        QCOMPARE(url.path(), u"/"_s + BrandConfig::supportWhatsAppNumber());
        // Decoding the query first lets the comparison use plain text with its line breaks.
        // QUrlQuery does not read "+" as a blank, so blanks have to be percent-encoded in the link
        // to match.
        QCOMPARE(QUrlQuery(url).queryItemValue(u"text"_s, QUrl::FullyDecoded), text);
        QVERIFY(leads().isEmpty());
    }

    void whatsAppRefusedSaysSo()
    {
        // With no scheme left to open, the host must be sent no link. The refusal is told by a
        // toast and not in the error box, which is for leads that failed.
        m_host.openableSchemes.clear();
        ContactFormContent *form = openSettingsForm();
        QVERIFY(form);
        QTest::mouseClick(form->whatsAppButton(), Qt::LeftButton);
        QVERIFY(m_host.openedUrls.isEmpty());
        QTRY_VERIFY(toastTitles().contains(u"Could not open WhatsApp"_s));
        QVERIFY(!form->errorBox()->isVisible());
        QVERIFY(leads().isEmpty());
    }

    // Only administrators see the upload; the other rows are always there, in order.
    void uploadIsForAdministrators_data()
    {
        QTest::addColumn<std::optional<QString>>("role");
        QTest::addColumn<bool>("upload");
        QTest::newRow("admin") << std::optional<QString>(u"admin"_s) << true;
        // This role gets the upload row as well, though it is not called "admin".
        QTest::newRow("Debug") << std::optional<QString>(u"Debug"_s) << true;
        QTest::newRow("USER") << std::optional<QString>(u"USER"_s) << false;
        QTest::newRow("no role") << std::optional<QString>() << false;
    }
    void uploadIsForAdministrators()
    {
        QFETCH(std::optional<QString>, role);
        QFETCH(bool, upload);
        signIn(userNamed(u"Maya"_s, role));
        DiagnosticsSettingsPage *page = openDiagnostics();
        QVERIFY(page);
        QStringList titles;
        for (SettingsMenuRow *row : page->rows())
            titles << row->title();
        // The whole list is compared, so a missing row, an extra one or a changed order fails. The
        // upload row, where present, comes first.
        QStringList expected{u"Copy"_s, u"Contact us"_s, u"New Flow"_s};
        if (upload)
            expected.prepend(u"Upload Logs"_s);
        QCOMPARE(titles, expected);
    }

    // The upload's outcome, told once the card has gone.
    void theUploadTellsHowItWent_data()
    {
        QTest::addColumn<bool>("withLog");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("uploaded") << true << 200 << u"Logs uploaded"_s << QString();
        QTest::newRow("refused") << true << 500 << u"Failed to upload logs"_s
                                 << u"Upload failed with status code: 500"_s;
        // The server would answer 200 here, so the failure can come only from the missing log and
        // not from the response.
        QTest::newRow("no log") << false << 200 << u"Failed to upload logs"_s
                                << u"No log file found or file is empty"_s;
    }
    void theUploadTellsHowItWent()
    {
        QFETCH(bool, withLog);
        QFETCH(int, status);
        QFETCH(QString, title);
        QFETCH(QString, message);
        // Removes what earlier rows left on disk, which the row without a log depends on.
        clearTestFiles();
        if (withLog)
            writeLogLine();
        m_backend.on(u"POST"_s, u"/upload/system-logs"_s, FakeResponse::json(status, QJsonObject{}));
        DiagnosticsSettingsPage *page = openDiagnostics();
        QVERIFY(page);
        QTest::mouseClick(page->row(u"Upload Logs"_s), Qt::LeftButton);
        QTRY_VERIFY(toastTitles().contains(title));
        // A null message in the table means that the text is not checked, as for the successful
        // upload.
        if (!message.isNull())
            QCOMPARE(toastMessage(title).value_or(u"<none>"_s), message);
        // Read directly after the toast appears, without waiting, so the card must already be gone
        // when the outcome is told.
        QVERIFY(!shownCard());
        // What was uploaded leaves the file; lines written meanwhile stay.
        QCOMPARE(logFileText().contains(supportLine), withLog && status != 200);
    }

    // Past 30 s the wait gives up; the upload goes on and its success still empties the file.
    void aSlowUploadTimesOutButGoesOn()
    {
        clearTestFiles();
        writeLogLine();
        // The answer takes 600 ms of real time while the limit runs on the fake clock, so the test
        // can pass the limit before the answer arrives.
        m_backend.on(u"POST"_s, u"/upload/system-logs"_s, FakeResponse::json(QJsonObject{}).withDelay(600));
        DiagnosticsSettingsPage *page = openDiagnostics();
        QVERIFY(page);
        QTest::mouseClick(page->row(u"Upload Logs"_s), Qt::LeftButton);
        QVERIFY(shownCard());
        // The request must have reached the server before the clock moves; otherwise the test
        // would not show an upload going on past the limit.
        QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, u"/upload/system-logs"_s, 1));
        // Tests the exact limit: at 29999 ms nothing may be reported yet, and one more millisecond
        // makes 30000 and ends the wait.
        m_clock.advance(29999);
        QVERIFY(!toastTitles().contains(u"Failed to upload logs"_s));
        m_clock.advance(1);
        QTRY_VERIFY(toastTitles().contains(u"Failed to upload logs"_s));
        QCOMPARE(toastMessage(u"Failed to upload logs"_s).value_or(u"<none>"_s),
                 u"Upload timed out after 30 seconds"_s);
        QVERIFY(!shownCard());
        // The late success has to remove the line from the log, yet it must not add a second toast
        // that contradicts the timeout already told.
        QTRY_VERIFY(!logFileText().contains(supportLine));
        QVERIFY(!toastTitles().contains(u"Logs uploaded"_s));
    }

    // Hiding the card leaves the upload running; a second tap meanwhile shows the card again
    // and sends nothing more.
    void aSecondTapJoinsTheRunningUpload()
    {
        clearTestFiles();
        writeLogLine();
        // The 400 ms delay has to cover the Escape key and the second tap; with a quick answer the
        // second tap would start a new upload and not join the first.
        m_backend.on(u"POST"_s, u"/upload/system-logs"_s, FakeResponse::json(QJsonObject{}).withDelay(400));
        DiagnosticsSettingsPage *page = openDiagnostics();
        QVERIFY(page);
        QTest::mouseClick(page->row(u"Upload Logs"_s), Qt::LeftButton);
        QVERIFY(m_backend.waitForRequestsTo(u"POST"_s, u"/upload/system-logs"_s, 1));
        LogUploadCard *card = shownCard();
        QVERIFY(card);
        QTest::keyClick(card, Qt::Key_Escape);
        QTRY_VERIFY(!shownCard());
        QTest::mouseClick(page->row(u"Upload Logs"_s), Qt::LeftButton);
        QTRY_VERIFY(shownCard());
        QTRY_VERIFY(toastTitles().contains(u"Logs uploaded"_s));
        // Counted after the success toast, when a second request from the second tap would have
        // been recorded too.
        QCOMPARE(m_backend.requestsTo(u"POST"_s, u"/upload/system-logs"_s).size(), 1);
        QTRY_VERIFY(!shownCard());
    }

    // The copy page's rows: whose id, and what each copies.
    void theCopyPageCopiesForTheTarget_data()
    {
        QTest::addColumn<QString>("leaderName"); // null: the own workspace
        QTest::addColumn<std::optional<QString>>("userName");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("toast");
        // With a team joined, the row must show and copy the leader's id, not the signed-in
        // user's, and the toast names the leader. With no team and no user name the toast falls
        // back to "You".
        QTest::newRow("for a leader") << u"Lena"_s << std::optional<QString>(u"Maya"_s) << u"leader-1"_s
                                      << u"Copied Lena's User ID"_s;
        QTest::newRow("for an unnamed leader")
            << u""_s << std::optional<QString>(u"Maya"_s) << u"leader-1"_s << u"Copied Leader's User ID"_s;
        QTest::newRow("own, unnamed") << QString() << std::optional<QString>() << u"u-maya"_s
                                      << u"Copied You's User ID"_s;
    }
    void theCopyPageCopiesForTheTarget()
    {
        QFETCH(QString, leaderName);
        QFETCH(std::optional<QString>, userName);
        QFETCH(QString, shown);
        QFETCH(QString, toast);
        signIn(userNamed(userName));
        // The scope is needed before the page exists, because the team is set on its model.
        // Waiting for setCurrentTeam() makes sure that the page is built for the right target.
        m_page.prepare();
        if (!leaderName.isNull()) {
            SessionTeamMembership member = teamMembership(TeamMemberPermissions());
            member.leaderId = u"leader-1"_s;
            member.leaderName = leaderName;
            m_page.scope->teamContext().setAvailableTeams({member});
            QCoro::waitFor(m_page.scope->teamContext().setCurrentTeam(member.leaderId, member));
        }
        auto *page = new CopyIdsPage(&m_clipboard);
        QVERIFY(m_page.show(page));
        QCOMPARE(page->userIdRow()->value(), shown);
        // The token is shown only as dots, while a tap copies the real one, as checked below.
        QCOMPARE(page->tokenRow()->value(), u"••••••••••••"_s);
        QCOMPARE(page->versionRow()->value(), u"v1.8.2 (418)"_s);
        QTest::mouseClick(page->userIdRow(), Qt::LeftButton);
        // The whole list is compared, so one tap must make exactly one copy. Later checks use
        // last() because the list keeps growing.
        QCOMPARE(m_clipboard.copied, QStringList{shown});
        QTRY_VERIFY(toastTitles().contains(toast));
        QTest::mouseClick(page->tokenRow(), Qt::LeftButton);
        QTRY_VERIFY(toastTitles().contains(u"Copied Auth Token"_s));
        // Read only after the toast has been seen, since the token's copy may finish later than
        // the click.
        QCOMPARE(m_clipboard.copied.last(), u"access-for-support"_s);
        QTest::mouseClick(page->versionRow(), Qt::LeftButton);
        QTRY_VERIFY(toastTitles().contains(u"Copied v1.8.2 (418)"_s));
        QCOMPARE(m_clipboard.copied.last(), u"v1.8.2 (418)"_s);
    }

    // Signed out, without a token and without a version: dashes, rows that cannot be tapped,
    // and "No value to copy" for the token.
    void theCopyPageWithNothingToCopy()
    {
        signIn(std::nullopt);
        forgetTokens();
        // Unknown until read again.
        AppVersion::resetForTesting();
        m_page.prepare();
        auto *page = new CopyIdsPage(&m_clipboard);
        QVERIFY(m_page.show(page));
        QCOMPARE(page->userIdRow()->value(), u"—"_s);
        QVERIFY(!page->userIdRow()->isEnabled());
        QCOMPARE(page->versionRow()->value(), u"—"_s);
        QVERIFY(!page->versionRow()->isEnabled());
        // The first two taps hit disabled rows and must do nothing. The token row can still be
        // tapped, so the one "No value to copy" toast comes from it.
        QTest::mouseClick(page->userIdRow(), Qt::LeftButton);
        QTest::mouseClick(page->versionRow(), Qt::LeftButton);
        QTest::mouseClick(page->tokenRow(), Qt::LeftButton);
        QTRY_VERIFY(toastTitles().contains(u"No value to copy"_s));
        QVERIFY(m_clipboard.copied.isEmpty());
        QVERIFY(!page->isBusy());
    }

    // The sheet of the diagnostics page: each row's copy and toast.
    void theCopySheetCopiesEachRow_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("token");
        QTest::addColumn<bool>("version");
        QTest::addColumn<QString>("copied"); // null: nothing
        QTest::addColumn<QString>("toast");
        QTest::newRow("user id") << u"copyUserId"_s << true << true << u"u-maya"_s << u"Copied Maya's User ID"_s;
        QTest::newRow("token") << u"copyAuthToken"_s << true << true << u"access-for-support"_s
                               << u"Copied Auth Token"_s;
        QTest::newRow("no token") << u"copyAuthToken"_s << false << true << QString() << u"No auth token found"_s;
        QTest::newRow("version") << u"copyVersion"_s << true << true << u"v1.8.2 (418)"_s << u"Copied v1.8.2 (418)"_s;
        QTest::newRow("no version") << u"copyVersion"_s << true << false << u""_s << u"No version available"_s;
    }
    void theCopySheetCopiesEachRow()
    {
        QFETCH(QString, row);
        QFETCH(bool, token);
        QFETCH(bool, version);
        QFETCH(QString, copied);
        QFETCH(QString, toast);
        // Token and version are taken away before the page opens, so the sheet meets them missing
        // from the start.
        if (!token)
            forgetTokens();
        if (!version)
            AppVersion::resetForTesting();
        DiagnosticsSettingsPage *page = openDiagnostics();
        QVERIFY(page);
        QTest::mouseClick(page->row(u"Copy"_s), Qt::LeftButton);
        CopySheetRow *entry = nullptr;
        // The sheet appears some time after the tap, so the lookup by object name is repeated
        // until the row exists and is visible. The pointer is assigned inside the condition to be
        // used for the click.
        QTRY_VERIFY((entry = m_page.window->findChild<CopySheetRow *>(row)) && entry->isVisible());
        QTest::mouseClick(entry, Qt::LeftButton);
        QTRY_VERIFY(toastTitles().contains(toast));
        QCOMPARE(m_clipboard.copied, copied.isNull() ? QStringList() : QStringList{copied});
        // The sheet closes itself after a tap, whether or not there was something to copy. From
        // here on entry may point to a deleted row.
        QTRY_VERIFY(!m_page.window->findChild<CopySheetRow *>(row));
    }

    // The page has no router here, so the new location is recorded by m_host; init() emptied that
    // record, which is why exactly one entry is expected.
    void newFlowStartsTheprototypeOver()
    {
        DiagnosticsSettingsPage *page = openDiagnostics();
        QVERIFY(page);
        QTest::mouseClick(page->row(u"New Flow"_s), Qt::LeftButton);
        QTRY_COMPARE(m_host.locations, QStringList{u"/onboarding/vertical"_s});
    }
};

// Qt Test runs the private slots as tests, calls init() and cleanup() around them, and takes a
// slot ending in _data as the table for the test it is named after. Renaming one of a pair
// therefore means renaming both.
QTEST_MAIN(ContactDiagnosticsTest)
#include "tst_contact_diagnostics.moc"
