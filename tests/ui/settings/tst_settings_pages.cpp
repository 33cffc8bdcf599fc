/*
 * Opens the settings pages in an app window over a fake backend and uses them by mouse and
 * keyboard, then checks the page state, the route, the toasts and the requests sent. One backend
 * and one window holder serve the whole class: init() puts back the default answers and the
 * signed-in state before each run, and cleanup() closes the window after it. Checks that nothing
 * was sent first let the network settle, and checks for secrets read both the captured debug lines
 * and the flushed log file. The test that signs out comes last.
 */
#include "app/root_scope.h"
#include "app_window.h"
#include "debug_lines.h"
#include "fake_backend.h"
#include "features/auth/auth_message_box.h"
#include "features/settings/account_deletion_page.h"
#include "features/settings/privacy_settings_page.h"
#include "features/settings/settings_menu_row.h"
#include "features/settings/settings_page.h"
#include "features/settings/theme_settings_page.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_text_field.h"
#include "kit/toast_queue.h"
#include "platform/preferences.h"
#include "recording_ui_host.h"
#include "services/auth/auth_service.h"
#include "services/auth/auth_state.h"
#include "services/logging/file_logger.h"
#include "settings_routes.h"
#include "test_env.h"
#include "test_widgets.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

using namespace solmek;
using namespace solmek::test;
using namespace Qt::StringLiterals;

namespace {

// In queue order, so comparing with a one-element list also shows that no second toast was raised.
QStringList toastTitles()
{
    QStringList out;
    for (const auto &item : ToastQueue::instance()->items())
        out << item->title;
    return out;
}

// Sends real key events, so the field's own input limits apply. An empty text types nothing and
// leaves the field as it was, which the blank rows of passwordChecks() rely on.
void typeInto(ElegantTextField *field, const QString &text)
{
    field->lineEdit()->setFocus();
    QTest::keyClicks(field->lineEdit(), text);
}

} // namespace

// The settings hub, the theme choice, the password change and the account deletion, each
// reached through the router and used through its controls.
class SettingsPagesTest : public QObject {
    Q_OBJECT

    FakeBackend m_backend;
    RecordingUiHost m_host;
    AppWindow m_app;

    // The page is read directly after go(), without waiting. Null means that the window did not
    // open or that the route shows a page of another type, so callers check the result before
    // using it. The width decides between the wide and the narrow layout; the height stays at 900.
    template <typename Page>
    Page *open(const QString &path, int width)
    {
        if (!m_app.open(QSize(width, 900)))
            return nullptr;
        m_app.router->go(path);
        return qobject_cast<Page *>(m_app.router->currentPage());
    }

    // POST requests alone; other methods on the same path aren't counted.
    QList<FakeRequest> requestsTo(const QString &path) const { return m_backend.requestsTo(u"POST"_s, path); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(startSignedInWithFakeBackend(m_backend, m_host));
        UiHost::setInstance(&m_host);
    }

    // Also called in the middle of deletionRefusals() to bring back the good answers. It leaves
    // the window alone, so an open page stays as it is, but it clears the recorded requests and
    // the toasts.
    void init()
    {
        m_backend.clearRoutes();
        m_backend.clearRequests();
        const QJsonObject ok{{u"success"_s, true}};
        m_backend.on(u"POST"_s, u"/auth/delete-account/request"_s, FakeResponse::json(ok));
        m_backend.on(u"POST"_s, u"/oauth/apple/revoke"_s, FakeResponse::json(ok));
        m_backend.on(u"POST"_s, u"/auth/logout"_s, FakeResponse::json(ok));
        installSettingsRoutes(m_backend);
        ToastQueue::instance()->clear();
        // deletionOrderAndSignOut() ends signed out, so the flag is set before each run instead of
        // once.
        AuthState::instance().setAuthenticated(true);
    }

    void cleanup() { m_app.close(); }

    // From the expanded width on, "/settings" opens the first section beside the menu; below
    // it the hub lists its rows, and a row pushes its page so back returns to the hub.
    void hubOrFirstSection_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("hub");
        // The two widths sit on either side of the limit: 839 still shows the hub, 840 already
        // opens a section.
        QTest::newRow("839") << 839 << true;
        QTest::newRow("840") << 840 << false;
    }
    void hubOrFirstSection()
    {
        QFETCH(int, width);
        QFETCH(bool, hub);
        QVERIFY(m_app.open(QSize(width, 900)));
        m_app.router->go(u"/settings"_s);
        auto *page = qobject_cast<SettingsPage *>(m_app.router->currentPage());
        if (!hub) {
            // The cast gives null because the page shown is a section and not the hub.
            QVERIFY(!page);
            QCOMPARE(m_app.router->location(), u"/settings/accounts"_s);
            return;
        }
        QVERIFY(page);
        QStringList titles;
        for (SettingsMenuRow *row : page->rows())
            titles << row->title() + u'|' + row->subtitle();
        QCOMPARE(titles, (QStringList{u"Privacy & Settings|Theme, notifications, and support"_s,
                                      u"Diagnostics|Upload logs, copy IDs, help"_s}));
        QTest::mouseClick(page->rows().at(1), Qt::LeftButton);
        QTRY_COMPARE(m_app.router->location(), u"/settings/diagnostics"_s);
        // Being able to pop shows that the row pushed its page on top of the hub instead of
        // replacing it.
        QVERIFY(m_app.router->canPop());
        m_app.router->pop();
        QTRY_COMPARE(m_app.router->location(), u"/settings"_s);
    }

    // A row sets the mode and stores it; the chosen row again changes and stores nothing. The
    // rows read as radio buttons, the chosen one checked.
    void themeWritesOnlyOnChange()
    {
        auto *page = open<ThemeSettingsPage>(u"/settings/theme"_s, 1200);
        QVERIFY(page);
        ThemeProvider &theme = m_app.scope->theme();
        // Set before the spy is connected, so this reset isn't counted as a change. Starting from
        // system also makes sure that the first click on "Dark" really changes the mode.
        theme.setThemeMode(ThemeMode::system);
        QSignalSpy changes(&theme, &ThemeProvider::changed);
        SettingsMenuRow *dark = page->options().at(2);
        QCOMPARE(dark->title(), u"Dark"_s);
        QTest::mouseClick(dark, Qt::LeftButton);
        QTest::mouseClick(dark, Qt::LeftButton);
        // Two clicks, one signal: the second click finds the mode already dark.
        QCOMPARE(changes.size(), 1);
        QCOMPARE(theme.themeMode(), ThemeMode::dark);
        QCOMPARE(Preferences::getString(u"theme_mode"_s), std::optional<QString>(u"dark"_s));
        for (int i = 0; i < 3; ++i) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(page->options().at(i));
            QCOMPARE(iface->role(), QAccessible::RadioButton);
            QCOMPARE(iface->state().checked, i == 2);
        }
        // The choice was written to Preferences, which don't end with this window, so the mode
        // goes back to system for the tests that follow.
        theme.setThemeMode(ThemeMode::system);
    }

    // Wide: "Update Password" and the password section alone. Narrow: "Privacy & Settings",
    // and the theme row cycles system → light → dark → system, its subtitle following.
    void privacyLayoutAndThemeCycle()
    {
        auto *wide = open<PrivacySettingsPage>(u"/settings/privacy"_s, 1200);
        QVERIFY(wide);
        QVERIFY(!wide->narrowRows()->isVisible());
        // The wide page isn't used after this second open(), which brings up a page of its own for
        // the narrow width.
        auto *narrow = open<PrivacySettingsPage>(u"/settings/privacy"_s, 600);
        QVERIFY(narrow);
        QCOMPARE(narrow->appBarTitle()->text(), u"Privacy & Settings"_s);
        QVERIFY(narrow->narrowRows()->isVisible());
        ThemeProvider &theme = m_app.scope->theme();
        theme.setThemeMode(ThemeMode::system);
        QStringList seen;
        // Three clicks go once round the cycle. The subtitle is read right after each click, so it
        // has to follow the mode without a turn of the event loop, and the mode ends where it
        // began.
        for (int i = 0; i < 3; ++i) {
            QTest::mouseClick(narrow->themeRow(), Qt::LeftButton);
            seen << narrow->themeRow()->subtitle();
        }
        QCOMPARE(seen, (QStringList{u"Light"_s, u"Dark"_s, u"System"_s}));
        QCOMPARE(theme.themeMode(), ThemeMode::system);
        QTest::mouseClick(narrow->helpRow(), Qt::LeftButton);
        QTRY_COMPARE(m_app.router->location(), u"/settings/contact"_s);
    }

    // The checks run on the text as typed, in order; what passes is sent as typed.
    void passwordChecks_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("toast"); // empty: sent
        const QString fill = u"Please fill in all required fields"_s;
        // The current password isn't checked on the page, so a blank one goes to the server, while
        // a blank new password or confirmation is stopped here.
        QTest::newRow("blank current is sent") << u""_s << u"secret9"_s << u"secret9"_s << u""_s;
        QTest::newRow("blank new") << u"old-pass"_s << u""_s << u"secret9"_s << fill;
        QTest::newRow("blank confirmation") << u"old-pass"_s << u"secret9"_s << u""_s << fill;
        // "abc" and "abd" differ and are both shorter than six, so two checks would refuse them.
        // The toast shows that the comparison comes first.
        QTest::newRow("mismatch before length")
            << u"old-pass"_s << u"abc"_s << u"abd"_s << u"New passwords do not match"_s;
        QTest::newRow("five characters") << u"old-pass"_s << u"12345"_s << u"12345"_s
                                         << u"Password must be at least 6 characters long"_s;
        // With its blanks " 12345 " has seven characters and passes. Trimmed it would have five
        // and be refused, so this row fails if the page starts to trim.
        QTest::newRow("blanks count") << u"old-pass"_s << u" 12345 "_s << u" 12345 "_s << u""_s;
    }
    void passwordChecks()
    {
        QFETCH(QString, current);
        QFETCH(QString, next);
        QFETCH(QString, confirmation);
        QFETCH(QString, toast);
        auto *page = open<PrivacySettingsPage>(u"/settings/privacy"_s, 1200);
        QVERIFY(page);
        typeInto(page->currentField(), current);
        typeInto(page->newField(), next);
        typeInto(page->confirmField(), confirmation);
        QTest::mouseClick(page->updateButton(), Qt::LeftButton);
        if (!toast.isEmpty()) {
            QTRY_COMPARE(toastTitles(), QStringList{toast});
            // The toast alone doesn't prove that nothing was sent, so open traffic is given time
            // to show up first.
            QVERIFY(settleNetwork(m_backend));
            QVERIFY(requestsTo(u"/auth/update-password"_s).isEmpty());
            return;
        }
        QTRY_COMPARE(requestsTo(u"/auth/update-password"_s).size(), 1);
        const QJsonObject body = requestsTo(u"/auth/update-password"_s).constFirst().jsonObject();
        // Compared with the typed text, blanks included, so a change to either value on its way to
        // the server is noticed.
        QCOMPARE(body.value(u"currentPassword"_s).toString(), current);
        QCOMPARE(body.value(u"newPassword"_s).toString(), next);
    }

    // A change the server takes clears the three fields; a refused one keeps them. Neither
    // leaves a password in the debug output or the log file.
    void passwordResults_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("ok");
        // The two rows differ in the current password alone; the answers set up by
        // installSettingsRoutes() take the first and refuse the second.
        QTest::newRow("changed") << u"old-pass-71"_s << true;
        QTest::newRow("refused") << u"wrong-password"_s << false;
    }
    void passwordResults()
    {
        QFETCH(QString, current);
        QFETCH(bool, ok);
        const QString next = u"brand-new-pass-42"_s;
        // Created before the page opens, so the debug lines of the whole exchange are captured.
        DebugLines lines(QString{});
        auto *page = open<PrivacySettingsPage>(u"/settings/privacy"_s, 1200);
        QVERIFY(page);
        typeInto(page->currentField(), current);
        typeInto(page->newField(), next);
        typeInto(page->confirmField(), next);
        QTest::mouseClick(page->updateButton(), Qt::LeftButton);
        // Read before the event loop runs again: the click itself must set the busy state. The
        // disabled button keeps a second click from sending the change twice.
        QVERIFY(page->isUpdating());
        QCOMPARE(page->updateButton()->text(), u"Updating…"_s);
        QVERIFY(!page->updateButton()->isEnabled());
        QTRY_VERIFY(!page->isUpdating());
        QCOMPARE(toastTitles(), QStringList{ok ? u"Password changed successfully!"_s
                                               : u"Failed to change password. Please check your current password."_s});
        QCOMPARE(page->currentField()->text(), ok ? QString() : current);
        QCOMPARE(page->newField()->text(), ok ? QString() : next);
        QCOMPARE(page->confirmField()->text(), ok ? QString() : next);
        // Without the flush the search below could pass just because the lines had not been
        // written yet.
        QVERIFY(FileLogger::flush());
        const QString file = logFileText();
        // Both passwords are searched for in both outcomes, since an error path may log more than
        // a success.
        for (const QString &secret : {current, next}) {
            QVERIFY2(!file.contains(secret), qPrintable(secret));
            for (const QString &line : lines.captured)
                QVERIFY2(!line.contains(secret), qPrintable(line));
        }
    }

    // A change started and the page left at once still reaches the server and is told.
    void passwordChangeOutlivesThePage()
    {
        // Drops the default answers so that the slow one takes their place. The 300 ms leave time
        // to go to another page before the answer comes.
        m_backend.clearRoutes();
        m_backend.on(u"POST"_s, u"/auth/update-password"_s,
                     FakeResponse::json(QJsonObject{{u"success"_s, true}}).withDelay(300));
        auto *page = open<PrivacySettingsPage>(u"/settings/privacy"_s, 1200);
        QVERIFY(page);
        QPointer<PrivacySettingsPage> guard(page);
        // The current password stays blank, which the page lets through.
        typeInto(page->newField(), u"brand-new-pass"_s);
        typeInto(page->confirmField(), u"brand-new-pass"_s);
        QTest::mouseClick(page->updateButton(), Qt::LeftButton);
        m_app.router->go(u"/settings/theme"_s);
        // The guard turns null when the page is destroyed. The toast is awaited after that, so it
        // can't depend on the page being there.
        QTRY_VERIFY(!guard);
        QTRY_COMPARE(toastTitles(), QStringList{u"Password changed successfully!"_s});
        QCOMPARE(requestsTo(u"/auth/update-password"_s).size(), 1);
    }

    // A code of blanks is refused at once; a failed request for a code keeps the warning.
    void deletionRefusals()
    {
        auto *page = open<AccountDeletionPage>(u"/delete-account"_s, 900);
        QVERIFY(page);
        // Cleared after the page has opened, so the failure hits the request for the code and not
        // the loading of the page.
        m_backend.clearRoutes();
        m_backend.on(u"POST"_s, u"/auth/delete-account/request"_s, FakeResponse::json(500, QJsonObject{}));
        QTest::mouseClick(page->deleteButton(), Qt::LeftButton);
        QTRY_VERIFY(!page->isLoading());
        QVERIFY(!page->isCodeSent());
        QVERIFY(page->warningStep()->isVisible());
        // The error belongs to the warning step here, because a failed request must not move the
        // page on to the code step.
        QCOMPARE(page->error(), std::optional<QString>(u"Failed to send verification code. Please try again."_s));
        QVERIFY(page->shownErrorBox() && page->shownErrorBox()->isVisible());

        // Brings back the good answers while the page stays open, so the next click is a second
        // try after a failure. It must reach the code step and remove the old error.
        init();
        QTest::mouseClick(page->deleteButton(), Qt::LeftButton);
        QTRY_VERIFY(page->isCodeSent());
        QVERIFY(page->codeStep()->isVisible());
        QVERIFY(!page->error());
        typeInto(page->codeField(), u"   "_s);
        QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
        // Compared without waiting: three blanks are refused in the click itself, before a request
        // is made.
        QCOMPARE(page->error(), std::optional<QString>(u"Please enter the verification code"_s));
        QVERIFY(settleNetwork(m_backend));
        QVERIFY(requestsTo(u"/auth/delete-account/confirm"_s).isEmpty());
        QVERIFY(requestsTo(u"/oauth/apple/revoke"_s).isEmpty());
        // At most six characters.
        page->codeField()->setText(QString());
        // The three blanks were taken out first, as they would use up half of the six places. Of
        // the seven digits typed, the last one is dropped.
        typeInto(page->codeField(), u"1234567"_s);
        QCOMPARE(page->codeField()->text(), u"123456"_s);
    }

    // The sentence names the user's address, or "your email" without one.
    void deletionSentence_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("named");
        QTest::newRow("address") << u"ria@riverside.example"_s << u"ria@riverside.example"_s;
        QTest::newRow("none") << u""_s << u"your email"_s;
    }
    void deletionSentence()
    {
        QFETCH(QString, email);
        QFETCH(QString, named);
        // The signed-in user is shared by the tests, so it is kept here and put back at the end.
        // It may be empty; then a default User carries the address.
        const std::optional<User> before = AuthService::instance().currentUser();
        User user = before.value_or(User());
        user.email = email;
        // Set before the page opens, so the page finds the address whether it reads it when built
        // or when the code is sent.
        AuthService::instance().setCurrentUserForTesting(user);
        auto *page = open<AccountDeletionPage>(u"/delete-account"_s, 900);
        QVERIFY(page);
        QTest::mouseClick(page->deleteButton(), Qt::LeftButton);
        QTRY_VERIFY(page->isCodeSent());
        QCOMPARE(page->sentText()->text(),
                 u"We sent a 6-digit code to "_s + named + u". Enter it below to confirm deletion."_s);
        AuthService::instance().setCurrentUserForTesting(before);
    }

    // A wrong code: the revocation and the confirmation both go, the user stays signed in on
    // the code step; "Go Back" shows the warning without the error. The right code, entered
    // with Enter, revokes, confirms and signs out, in that order. No code reaches a log.
    // (Last: it signs the test's user out.)
    void deletionOrderAndSignOut()
    {
        DebugLines lines(QString{});
        auto *page = open<AccountDeletionPage>(u"/delete-account"_s, 900);
        QVERIFY(page);
        // Qt reports a focus widget only while one of the application's windows is active, so the
        // focus check below would fail without this wait.
        QVERIFY(QTest::qWaitForWindowActive(page->window()));
        QTest::mouseClick(page->deleteButton(), Qt::LeftButton);
        QTRY_VERIFY(page->isCodeSent());
        // The code step takes the keyboard: what is typed goes into the code, not to the back
        // control, where Enter would leave the page.
        QTRY_COMPARE(QApplication::focusWidget(), page->codeField()->lineEdit());
        // Typed into whatever has the focus, not into the code field by name. If the focus were
        // elsewhere, the later check for "654321" in the field would fail.
        QTest::keyClicks(QApplication::focusWidget(), u"654321"_s);
        QTest::mouseClick(page->confirmButton(), Qt::LeftButton);
        // The error is the sign that the confirmation was answered, so the state checks after it
        // need no waits of their own.
        QTRY_COMPARE(page->error(), std::optional<QString>(u"Deletion failed. Please check the code and try again."_s));
        QVERIFY(!page->isLoading());
        QVERIFY(page->isCodeSent());
        QCOMPARE(page->codeField()->text(), u"654321"_s);
        QVERIFY(AuthState::instance().isAuthenticated());
        QCOMPARE(requestsTo(u"/oauth/apple/revoke"_s).size(), 1);
        QCOMPARE(requestsTo(u"/auth/delete-account/confirm"_s).size(), 1);
        // The sequence numbers compare the order across two paths, which the separate request
        // lists can't show.
        QVERIFY(requestsTo(u"/oauth/apple/revoke"_s).constFirst().sequence <
                requestsTo(u"/auth/delete-account/confirm"_s).constFirst().sequence);
        QVERIFY(requestsTo(u"/auth/logout"_s).isEmpty());

        QTest::mouseClick(page->goBackButton(), Qt::LeftButton);
        QVERIFY(!page->isCodeSent());
        QVERIFY(!page->error());
        QVERIFY(!page->shownErrorBox());
        QTest::mouseClick(page->deleteButton(), Qt::LeftButton);
        QTRY_VERIFY(page->isCodeSent());
        // "Go Back" doesn't keep the old code alive: a new click on delete asks for another one,
        // the second since init(), and the field starts out empty.
        QCOMPARE(requestsTo(u"/auth/delete-account/request"_s).size(), 2);
        QVERIFY(page->codeField()->text().isEmpty());

        // From here on the list holds just the run with the right code, so the order below isn't
        // mixed with the failed try.
        m_backend.clearRequests();
        typeInto(page->codeField(), u"123456"_s);
        QTest::keyClick(page->codeField()->lineEdit(), Qt::Key_Return);
        QTRY_COMPARE(requestsTo(u"/auth/logout"_s).size(), 1);
        // Waited for separately, since the logout request can be recorded before the local state
        // has changed.
        QTRY_VERIFY(!AuthState::instance().isAuthenticated());
        const QList<FakeRequest> sent = m_backend.requests();
        QStringList order;
        for (const FakeRequest &r : sent)
            order << r.path;
        // A token refresh may fall between the other requests and says nothing about their order,
        // so it is taken out first. Only the first three of the rest are compared; what follows
        // the logout doesn't matter here.
        order.removeAll(u"/auth/refresh"_s);
        QCOMPARE(order.mid(0, 3),
                 (QStringList{u"/oauth/apple/revoke"_s, u"/auth/delete-account/confirm"_s, u"/auth/logout"_s}));
        // The whole object is compared, so an extra field next to the token would fail the test
        // too.
        QCOMPARE(requestsTo(u"/auth/delete-account/confirm"_s).constFirst().jsonObject(),
                 (QJsonObject{{u"token"_s, u"123456"_s}}));
        QVERIFY(FileLogger::flush());
        // Both the refused and the accepted code are searched for. The capture began before the
        // page opened and therefore covers both tries.
        for (const QString &code : {u"654321"_s, u"123456"_s}) {
            QVERIFY2(!logFileText().contains(code), qPrintable(code));
            for (const QString &line : lines.captured)
                QVERIFY2(!line.contains(code), qPrintable(line));
        }
    }
};

QTEST_MAIN(SettingsPagesTest)
#include "tst_settings_pages.moc"
