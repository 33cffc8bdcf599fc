/*
 * Lists the diagnostics actions as link rows and wires each one to a sheet, a route or a
 * background task. The rows are made once, in the constructor, and kept in m_rows in display
 * order, which both the lookup by title and the compact layout rely on. Starting the onboarding
 * again is the one step that waits within this page, so it runs as a coroutine guarded against the
 * page going away.
 */
#include "features/settings/diagnostics_settings_page.h"

#include "app/root_scope.h"
#include "app/service_locator.h"
#include "features/settings/settings_menu_row.h"
#include "features/settings/settings_page_parts.h"
#include "platform/poll_clock.h"
#include "providers/vertical_onboarding_provider.h"
#include "services/auth/auth_service.h"
#include "shell/diagnostics_actions.h"
#include "theme/glyphs.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"

#include <QPointer>
#include <QVBoxLayout>

namespace solmek {

DiagnosticsSettingsPage::DiagnosticsSettingsPage(QWidget *parent)
    : DiagnosticsSettingsPage(PollClock::system(), nullptr, parent)
{
}

DiagnosticsSettingsPage::DiagnosticsSettingsPage(PollClock &clock, Clipboard *clipboard, QWidget *parent)
    : AppScaffold(settingsScaffoldInputs(QStringLiteral("Diagnostics"), new QWidget), parent),
      m_clock(clock),
      m_clipboard(clipboard)
{
    setObjectName(QStringLiteral("diagnosticsSettingsPage"));
    QWidget *body = inputs().body;
    QVBoxLayout *column = settingsColumn(body);
    // Creates a row, connects its tap and appends it to both the column and m_rows, so the order
    // of the calls below is the order on screen.
    auto add = [this, body, column](char32_t glyph, const QString &title, const QString &description,
                                    std::function<void()> tap) {
        auto *row = new SettingsMenuRow(glyph, title, description, SettingsMenuRow::Kind::link, body);
        connect(row, &QAbstractButton::clicked, this, std::move(tap));
        column->addWidget(row);
        m_rows.append(row);
    };
    // The user is checked once, at construction; a page that stays open does not gain or lose the
    // upload row.
    if (isDiagnosticsAdmin(ServiceLocator::instance().authService().currentUser())) {
        add(Glyph::upload, QStringLiteral("Upload Logs"),
            QStringLiteral("Send recent device logs to support for debugging."),
            [this] { handleUploadLogsDetached(this, m_clock); });
    }
    add(Glyph::copy, QStringLiteral("Copy"), QStringLiteral("User ID, auth token, or version number."),
        [this] { showCopyOptionsSheet(this, m_clipboard); });
    add(Glyph::messageCircle, QStringLiteral("Contact us"), QStringLiteral("Open the in-app contact form."),
        [this] { pushSettingsRoute(this, QStringLiteral("/settings/contact")); });
    add(Glyph::rotateCcw, QStringLiteral("New Flow"),
        QStringLiteral("Re-enter the vertical onboarding prototype from step 1."),
        [this] { runDetached(startNewFlow(), this, QStringLiteral("Diagnostics")); });
    column->addStretch();
    followCompactness(m_rows, this);
}

SettingsMenuRow *DiagnosticsSettingsPage::row(const QString &title) const
{
    // Titles must match exactly, and a title without a row gives nullptr, as the upload row's does
    // for a user who is not an administrator.
    for (SettingsMenuRow *row : m_rows) {
        if (row->title() == title)
            return row;
    }
    return nullptr;
}

void DiagnosticsSettingsPage::resizeEvent(QResizeEvent *event)
{
    AppScaffold::resizeEvent(event);
    // Run again after each resize, because the constructor's call only saw the initial width.
    followCompactness(m_rows, this);
}

QCoro::Task<void> DiagnosticsSettingsPage::startNewFlow()
{
    QPointer<DiagnosticsSettingsPage> self(this);
    // Without a root scope the reset is skipped but the navigation still happens. With one, the
    // reset is awaited first, so the onboarding opens only after it has finished.
    if (RootScope *root = RoleBasedNavigation::rootScopeOf(this)) {
        auto resetting = root->verticalOnboarding().reset();
        co_await std::move(resetting);
    }
    if (self)
        RoleBasedNavigation::go(self, QStringLiteral("/onboarding/vertical"));
}

} // namespace solmek
