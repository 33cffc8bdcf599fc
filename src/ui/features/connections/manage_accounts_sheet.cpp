#include "features/connections/manage_accounts_sheet.h"

#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_modal_sheet.h"
#include "kit/elegant_surface_label.h"
#include "kit/elegant_toast.h"
#include "kit/glyph_button.h"
#include "services/auth/oauth_connection_service.h"
#include "services/records/connection_settings_service.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <exception>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("ManageAccountsSheet");

QPointer<ManageAccountsSheet> &shownSheet()
{
    static QPointer<ManageAccountsSheet> sheet;
    return sheet;
}

bool isCancel(const QString &text)
{
    return text.contains(QLatin1String("CANCELED")) || text.contains(QLatin1String("cancelled"));
}

QColor disconnectRed(const QWidget *) { return AppTheme::toneCritical(); }

void closeSheetOf(const QWidget *widget)
{
    if (ManageAccountsSheet *sheet = shownSheet())
        ElegantModalSheet::pop(sheet);
    Q_UNUSED(widget);
}

} // namespace

ManageAccountRow::ManageAccountRow(ProductConnectionAccount account, QString productTitle, Actions actions,
                                   QWidget *parent)
    : QWidget(parent),
      m_account(std::move(account)),
      m_productTitle(std::move(productTitle)),
      m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("manageAccountRow"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, AppTheme::space12, 0, AppTheme::space12);
    column->setSpacing(AppTheme::space4);

    auto *top = new QHBoxLayout;
    top->setSpacing(AppTheme::space8);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    auto *first = new QHBoxLayout;
    first->setSpacing(AppTheme::space8);
    m_name = new ElegantSurfaceLabel(m_account.displayName(), AppTheme::labelLarge(), AppTheme::txtPrimary);
    m_name->setObjectName(QStringLiteral("accountName"));
    first->addWidget(m_name);
    m_chip = new ElegantToneChip(QStringLiteral("Sync paused"), ElegantTone::warning);
    m_chip->setObjectName(QStringLiteral("syncPausedChip"));
    m_chip->setAccessibleName(QStringLiteral("Sync paused"));
    m_chip->hide();
    first->addWidget(m_chip);
    first->addStretch(1);
    lines->addLayout(first);
    if (m_account.accountLabel && *m_account.accountLabel != m_account.providerAccountId) {
        m_id = new ElegantSurfaceLabel(m_account.providerAccountId, AppTheme::bodySmall(), AppTheme::txtSecondary);
        m_id->setObjectName(QStringLiteral("accountId"));
        lines->addWidget(m_id);
    }
    top->addLayout(lines, 1);
    m_settings = new GlyphButton(Glyph::settings, QStringLiteral("How I watch this account"));
    m_settings->setToolTip(QStringLiteral("How I watch this account"));
    connect(m_settings, &QAbstractButton::clicked, this, [this] { openSettings(); });
    top->addWidget(m_settings, 0, Qt::AlignTop);
    m_disconnect = new GlyphButton(Glyph::unlink, QStringLiteral("Disconnect this account"));
    m_disconnect->setToolTip(QStringLiteral("Disconnect this account"));
    m_disconnect->setColorToken(disconnectRed);
    connect(m_disconnect, &QAbstractButton::clicked, this, [this] {
        if (m_actions.disconnect)
            m_actions.disconnect(m_account);
    });
    top->addWidget(m_disconnect, 0, Qt::AlignTop);
    column->addLayout(top);

    m_status = new ElegantSurfaceLabel(QString(), AppTheme::bodySmall(), AppTheme::txtSecondary);
    m_status->setObjectName(QStringLiteral("accountStatus"));
    m_status->setWordWrap(true);
    m_status->hide();
    column->addWidget(m_status);

    m_buttons = new QWidget;
    auto *buttons = new QHBoxLayout(m_buttons);
    buttons->setContentsMargins(0, AppTheme::space4, 0, 0);
    buttons->setSpacing(AppTheme::space8);
    m_reconnect = new PrimaryButton(QStringLiteral("Reconnect"));
    m_reconnect->setObjectName(QStringLiteral("reconnectButton"));
    buttons->addWidget(m_reconnect);
    auto *clean = new CleanButton(QStringLiteral("Sync now"));
    clean->setVariant(CleanButtonVariant::outline);
    clean->setFixedHeight(PrimaryButton::kHeight);
    clean->setObjectName(QStringLiteral("syncOutlineButton"));
    buttons->addWidget(clean);
    auto *primarySync = new PrimaryButton(QStringLiteral("Sync now"));
    primarySync->setObjectName(QStringLiteral("syncButton"));
    buttons->addWidget(primarySync);
    buttons->addStretch(1);
    m_buttons->hide();
    column->addWidget(m_buttons);

    refreshView();
    runDetached(loadStreamStatus(), this, kTag);
}

bool ManageAccountRow::isFailed() const { return m_stream && m_stream->status == QLatin1String("FAILED"); }

void ManageAccountRow::refreshView()
{
    const bool failed = isFailed();
    m_chip->setVisible(failed);
    QString status;
    if (failed)
        status = QStringLiteral("Re-grant access so I can keep watching for you. I'll pick up where I left off.");
    else if (m_lastSynced)
        status = QStringLiteral("Pulled fresh just now");
    m_status->setText(status);
    m_status->setVisible(!status.isEmpty());

    m_buttons->setVisible(m_stream.has_value());
    auto *clean = m_buttons->findChild<CleanButton *>(QStringLiteral("syncOutlineButton"));
    auto *primarySync = m_buttons->findChild<PrimaryButton *>(QStringLiteral("syncButton"));
    const QString syncLabel = m_syncing ? QStringLiteral("Syncing…") : QStringLiteral("Sync now");
    m_reconnect->setVisible(failed);
    clean->setVisible(failed);
    primarySync->setVisible(!failed);
    m_sync = failed ? static_cast<QAbstractButton *>(clean) : static_cast<QAbstractButton *>(primarySync);
    const bool busy = m_syncing || m_reconnecting;
    m_reconnect->setText(m_reconnecting ? QStringLiteral("Opening…") : QStringLiteral("Reconnect"));
    m_reconnect->setOnPressed(busy ? std::function<void()>() : [this] { runDetached(reconnect(), this, kTag); });
    clean->setText(syncLabel);
    clean->setOnPressed(busy ? std::function<void()>() : [this] { runDetached(syncNow(), this, kTag); });
    primarySync->setText(syncLabel);
    primarySync->setOnPressed(m_syncing ? std::function<void()>() : [this] { runDetached(syncNow(), this, kTag); });
}

QCoro::Task<void> ManageAccountRow::loadStreamStatus()
{
    QPointer<ManageAccountRow> self(this);
    std::optional<ConnectionStreamSettings> stream;
    try {
        auto fetch = ConnectionSettingsService::fetchByConnectionId(m_account.id);
        stream = co_await std::move(fetch);
    } catch (const std::exception &) {
        stream.reset();
    }
    if (!self)
        co_return;
    m_stream = stream;
    m_loadingStream = false;
    refreshView();
    Q_EMIT streamLoaded();
}

QCoro::Task<void> ManageAccountRow::syncNow()
{
    if (m_syncing || m_reconnecting)
        co_return;
    QPointer<ManageAccountRow> self(this);
    m_syncing = true;
    refreshView();
    try {
        auto call = ConnectionSettingsService::syncNow(m_account.id);
        co_await std::move(call);
    } catch (const std::exception &) {
        if (!self)
            co_return;
        m_syncing = false;
        refreshView();
        showError(this, QStringLiteral("I couldn't kick off a sync"), QStringLiteral("Please try again in a moment."));
        co_return;
    }
    if (!self)
        co_return;
    m_syncing = false;
    m_lastSynced = QDateTime::currentDateTime();
    refreshView();
    showSuccess(this, QStringLiteral("I'm pulling the latest now"));
}

QCoro::Task<void> ManageAccountRow::reconnect()
{
    if (m_reconnecting || m_syncing || !m_stream)
        co_return;
    QPointer<ManageAccountRow> self(this);
    m_reconnecting = true;
    refreshView();
    QMap<QString, QString> result;
    try {
        auto connect = OAuthConnectionService::connect(m_stream->provider, std::nullopt, this);
        result = co_await std::move(connect);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_reconnecting = false;
        refreshView();
        if (!isCancel(QString::fromUtf8(e.what())))
            showError(this, QStringLiteral("Reconnect didn't complete"), QStringLiteral("Please try again."));
        co_return;
    }
    if (!self)
        co_return;
    m_reconnecting = false;
    refreshView();
    if (result.value(QStringLiteral("status")) == QLatin1String("success")) {
        showSuccess(this, QStringLiteral("Back online"));
        auto again = loadStreamStatus();
        co_await std::move(again);
        if (self && m_actions.changed)
            m_actions.changed();
        co_return;
    }
    const QString message = result.value(QStringLiteral("message"));
    if (isCancel(message))
        co_return;
    showError(this, QStringLiteral("Reconnect didn't complete"), message.left(200));
}

void ManageAccountRow::openSettings()
{
    const ConnectionSettingsPage::Inputs inputs{m_productTitle, m_account.id, std::nullopt, std::nullopt, false};
    const auto open = m_actions.openSettings;
    closeSheetOf(this);
    if (open)
        open(inputs);
}

ManageAccountsSheet::ManageAccountsSheet(Inputs inputs, QWidget *parent) : QWidget(parent), m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("manageAccountsSheet"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(AppTheme::space20, 0, AppTheme::space20, AppTheme::space16);
    column->setSpacing(AppTheme::space4);
    m_title = new ElegantSurfaceLabel(m_inputs.title, AppTheme::headlineSmall(), AppTheme::txtPrimary);
    m_title->setObjectName(QStringLiteral("sheetTitle"));
    column->addWidget(m_title);
    const int n = m_inputs.accounts.size();
    m_count = new ElegantSurfaceLabel(n == 1 ? QStringLiteral("1 connected account")
                                             : QString::number(n) + QStringLiteral(" connected accounts"),
                                      AppTheme::bodySmall(), AppTheme::txtSecondary);
    m_count->setObjectName(QStringLiteral("sheetCount"));
    column->addWidget(m_count);
    for (const ProductConnectionAccount &account : std::as_const(m_inputs.accounts)) {
        auto *row = new ManageAccountRow(account, m_inputs.title,
                                         {m_inputs.disconnect, m_inputs.changed, m_inputs.openSettings});
        m_rows.append(row);
        column->addWidget(row);
    }
    m_connectAnother = new TextActionButton(QStringLiteral("Connect another account"), [this] {
        const QString provider = m_inputs.provider;
        const QString product = m_inputs.product;
        auto connectAnother = m_inputs.connectAnother;
        ElegantModalSheet::pop(this);
        if (connectAnother)
            connectAnother(provider, product);
    });
    m_connectAnother->setObjectName(QStringLiteral("connectAnotherButton"));
    m_connectAnother->setGlyph(Glyph::plus);
    m_connectAnother->setContentColor(AppTheme::accent());
    column->addWidget(m_connectAnother, 0, Qt::AlignLeft);
}

ManageAccountsSheet *ManageAccountsSheet::current() { return shownSheet().data(); }

void ManageAccountsSheet::closeOpen(QWidget *context) { closeSheetOf(context); }

QCoro::Task<void> ManageAccountsSheet::show(QWidget *context, Inputs inputs)
{
    auto *sheet = new ManageAccountsSheet(std::move(inputs));
    shownSheet() = sheet;
    ElegantSheetOptions options;
    options.scrollable = true;
    auto task = showElegantSheetValue(context, sheet, options);
    co_await std::move(task);
}

} // namespace solmek
