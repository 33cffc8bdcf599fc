/*
 * Lists three values as rows and copies the tapped one to the clipboard, with a toast for the
 * outcome. The user id and version are at hand and go through handleTap. The token is fetched only
 * when its row is tapped, by a coroutine that marks the page and row busy while it waits. The page
 * may be destroyed during that wait, so the coroutines hold a QPointer and test it before touching
 * the page again.
 */
#include "features/settings/copy_ids_page.h"

#include "app/service_locator.h"
#include "features/settings/copy_id_row.h"
#include "features/settings/settings_page_parts.h"
#include "kit/elegant_toast.h"
#include "services/app/app_version.h"
#include "services/auth/auth_service.h"
#include "shell/diagnostics_actions.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QPointer>
#include <QVBoxLayout>

namespace solmek {

CopyIdsPage::CopyIdsPage(QWidget *parent) : CopyIdsPage(nullptr, parent) {}

CopyIdsPage::CopyIdsPage(Clipboard *clipboard, QWidget *parent)
    : AppScaffold(settingsScaffoldInputs(QStringLiteral("Copy IDs"), new QWidget), parent)
{
    setObjectName(QStringLiteral("copyIdsPage"));
    // A null clipboard leaves m_clipboard at its default, the page's own m_systemClipboard.
    if (clipboard)
        m_clipboard = clipboard;
    QWidget *body = inputs().body;
    QVBoxLayout *column = settingsColumn(body);

    m_userId = new CopyIdRow(Glyph::idCard, QStringLiteral("User ID"), noValue, body);
    m_userId->setObjectName(QStringLiteral("copyIdUser"));
    // The target is read at the moment of the tap, so the row copies what the latest readTarget
    // found, not what was known at construction.
    connect(m_userId, &QAbstractButton::clicked, this,
            [this] { handleTap(m_userId, m_target.id, m_target.copiedText()); });
    // Needs m_userId to exist, since it writes the row's value and enabled state.
    readTarget();
    column->addWidget(m_userId);

    m_token = new CopyIdRow(Glyph::keyRound, QStringLiteral("Auth Token"), hiddenToken, body);
    m_token->setObjectName(QStringLiteral("copyIdToken"));
    connect(m_token, &QAbstractButton::clicked, this, [this] {
        if (!m_busy)
            runDetached(copyAuthToken(), this, QStringLiteral("CopyIdsPage"));
    });
    column->addWidget(m_token);

    const QString version = AppVersion::displayString();
    const std::optional<QString> versionValue = version.isEmpty() ? std::nullopt : std::optional<QString>(version);
    m_version = new CopyIdRow(Glyph::info, QStringLiteral("Version"), versionValue.value_or(noValue), body);
    m_version->setObjectName(QStringLiteral("copyIdVersion"));
    m_version->setEnabled(versionValue.has_value());
    connect(m_version, &QAbstractButton::clicked, this, [this, versionValue] {
        handleTap(m_version, versionValue, QStringLiteral("Copied ") + versionValue.value_or(QString()));
    });
    column->addWidget(m_version);
    column->addStretch();
}

void CopyIdsPage::readTarget()
{
    m_target = DiagnosticsTarget::of(this);
    m_userId->setValue(m_target.id.value_or(noValue));
    m_userId->setEnabled(m_target.id.has_value());
}

void CopyIdsPage::showEvent(QShowEvent *event)
{
    // Built before the router put it in its window: the workspace is known from here on.
    if (!m_shown) {
        m_shown = true;
        readTarget();
    }
    AppScaffold::showEvent(event);
}

void CopyIdsPage::handleTap(CopyIdRow *row, const std::optional<QString> &value, const QString &copiedText)
{
    if (!row->isEnabled() || row->isBusy())
        return;
    if (!value) {
        showError(this, QStringLiteral("No value to copy"));
        return;
    }
    m_clipboard->setText(*value);
    showSuccess(this, copiedText);
}

QCoro::Task<std::optional<QString>> CopyIdsPage::readAuthToken()
{
    QPointer<CopyIdsPage> self(this);
    m_busy = true;
    m_token->setBusy(true);
    auto reading = ServiceLocator::instance().authService().getAccessToken();
    const std::optional<QString> token = co_await std::move(reading);
    // The busy marks are cleared only if the page survived the wait; the token is still returned
    // to the caller either way.
    if (self) {
        self->m_busy = false;
        self->m_token->setBusy(false);
    }
    // An empty token is turned into nullopt, so the caller has a single case for having nothing to
    // copy.
    if (token && !token->isEmpty())
        co_return token;
    co_return std::nullopt;
}

QCoro::Task<void> CopyIdsPage::copyAuthToken()
{
    QPointer<CopyIdsPage> self(this);
    Clipboard *clipboard = m_clipboard;
    auto reading = readAuthToken();
    const std::optional<QString> token = co_await std::move(reading);
    if (!self)
        co_return;
    if (!token) {
        showError(self, QStringLiteral("No value to copy"));
        co_return;
    }
    clipboard->setText(*token);
    showSuccess(self, QStringLiteral("Copied Auth Token"));
}

} // namespace solmek
