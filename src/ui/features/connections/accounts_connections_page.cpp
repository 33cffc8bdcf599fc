/*
 * Builds the page that lists the connector catalogue and lets the user connect, disconnect and
 * configure its entries. refresh() fetches provider and product states into m_connected and
 * m_products, and rebuild() then recreates the content from these, the view mode, the filter and
 * the width. Button presses start detached coroutines such as connectEntry() and
 * disconnectProduct(), which call refresh() again once the service call has succeeded. A coroutine
 * can outlive the page, so after a wait it tests a QPointer before touching members.
 */
#include "features/connections/accounts_connections_page.h"

#include "config/vendor_tracking_surfaces.h"
#include "features/connections/connector_icon.h"
#include "features/connections/connector_setup_pages.h"
#include "features/connections/manage_accounts_sheet.h"
#include "kit/clean_container.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_dialogs.h"
#include "kit/elegant_divider.h"
#include "kit/elegant_section_label.h"
#include "kit/elegant_segmented_control.h"
#include "kit/elegant_surface_label.h"
#include "kit/elegant_toast.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/kit_button.h"
#include "kit/painted_glyph.h"
#include "kit/progress_indicator.h"
#include "kit/text_capitals.h"
#include "platform/preferences.h"
#include "services/auth/oauth_connection_service.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QCursor>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QResizeEvent>
#include <QScopeGuard>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <exception>

namespace solmek {

namespace {

const QString kTag = QStringLiteral("AccountsConnectionsPage");
constexpr int kGridGap = 20;
constexpr int kTooltipDelayMs = 500;
constexpr int kCheckSize = 18;

// The static inside the function gives all pages of the process one shared opener, created on
// first use and so independent of the order in which globals are initialised. While it is empty,
// openSettings() opens the real page.
AccountsConnectionsPage::SettingsOpener &settingsOpener()
{
    static AccountsConnectionsPage::SettingsOpener hook;
    return hook;
}

// Tells a connect the user gave up from one that failed, by the exception's text. The match is
// case-sensitive and knows just these two spellings; any other text counts as a failure and gets
// an error toast in connectEntry().
bool isCancel(const QString &text)
{
    return text.contains(QLatin1String("CANCELED")) || text.contains(QLatin1String("cancelled"));
}

QColor connectGreen(const QWidget *) { return AppTheme::toneSuccess(); }
QColor disconnectRed(const QWidget *) { return AppTheme::toneCritical(); }
QColor accentColor(const QWidget *) { return AppTheme::accent(); }

// "Connected only": a pill with a check mark, accent-tinted while on.
class ConnectedOnlyChip : public KitButton {
public:
    explicit ConnectedOnlyChip(QWidget *parent = nullptr) : KitButton(parent)
    {
        setText(QStringLiteral("Connected only"));
        setCheckable(true);
        setFont(AppTheme::labelMedium().font());
    }
    QSize sizeHint() const override
    {
        const int text = fontMetrics().horizontalAdvance(this->text());
        return {text + kGlyph + AppTheme::space8 * 3, 32};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts the centre of the 1-pixel outline on pixel centres, so the
        // line stays sharp and inside the widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const QColor tone = isChecked() ? AppTheme::accent() : AppTheme::bdrNeutral(this);
        QColor fill = isChecked() ? AppTheme::accent() : AppTheme::bgCard(this);
        // Only the fill is made faint while the chip is on; outline, check mark and text keep the
        // full accent. The check mark is painted in both states, so the chip doesn't change its
        // width when toggled.
        if (isChecked())
            fill.setAlphaF(0.12);
        painter.setPen(QPen(tone, 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        const QColor ink = isChecked() ? AppTheme::accent() : AppTheme::txtSecondary(this);
        const QRectF glyph(AppTheme::space8 + 2, (height() - kGlyph) / 2.0, kGlyph, kGlyph);
        LucideIcon::paint(painter, glyph, Glyph::check, kGlyph, ink);
        painter.setPen(ink);
        painter.setFont(font());
        painter.drawText(QRectF(glyph.right() + AppTheme::space4, 0, width(), height()),
                         Qt::AlignVCenter | Qt::AlignLeft, text());
        if (showsFocusRing())
            AppTheme::paintFocusRing(painter, box, box.height() / 2, this);
    }

private:
    static constexpr int kGlyph = 14;
};

// A card or row that opens something when tapped (the narrow product row with accounts).
class TapRow : public QWidget {
public:
    using QWidget::QWidget;
    // May stay empty, and then the widget ignores taps. buildEntry() sets it just for narrow
    // product rows that have accounts to manage.
    std::function<void()> onTap;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The tap counts on release and only inside the widget, so dragging the pointer off before
        // letting go cancels it.
        if (onTap && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            onTap();
        QWidget::mouseReleaseEvent(event);
    }
};

// Shows the whole of a cut subtitle after the pointer rests on it for a moment.
class HoverTip : public QObject {
public:
    // The target becomes the parent, so the tip and its timer are deleted with it. That is why
    // buildEntry() can create one without keeping the pointer, and why m_target can't dangle.
    HoverTip(QWidget *target, QString text) : QObject(target), m_target(target), m_text(std::move(text))
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(kTooltipDelayMs);
        connect(&m_timer, &QTimer::timeout, this, [this] { QToolTip::showText(QCursor::pos(), m_text, m_target); });
        target->setMouseTracking(true);
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Enter) {
            // Entering starts the 500 ms wait and leaving stops it, so a pointer that only passes
            // over shows nothing.
            m_timer.start();
        } else if (event->type() == QEvent::Leave) {
            m_timer.stop();
            QToolTip::hideText();
        }
        // The filter only watches; returning true would keep the enter and leave events from the
        // target itself.
        return false;
    }

private:
    QWidget *m_target;
    QString m_text;
    QTimer m_timer;
};

// Makes a button without a parent; it gets one when buildEntry() puts it in a layout that is then
// set on a widget. The label also serves as object name, and as it repeats from entry to entry, a
// lookup should start from the entry's own widget. A null colour leaves the button's default.
GlyphButton *actionButton(char32_t glyph, const QString &label, GlyphButton::ColorToken color)
{
    auto *button = new GlyphButton(glyph, label);
    button->setToolTip(label);
    button->setObjectName(label);
    if (color)
        button->setColorToken(color);
    return button;
}

} // namespace

// The scaffold needs its inputs before any member of this class exists, so a lambda builds them,
// and the body is fetched back afterwards as m_content. Width and preferences are read before the
// first rebuild(), which depends on both. The fetch starts last, when there is content for it to
// replace.
AccountsConnectionsPage::AccountsConnectionsPage(QWidget *parent)
    : AppScaffold(
          [] {
              Inputs inputs;
              inputs.title = QStringLiteral("Accounts & Connections");
              inputs.body = new QWidget;
              inputs.showBack = true;
              inputs.scrollable = true;
              return inputs;
          }(),
          parent)
{
    setObjectName(QStringLiteral("accountsConnectionsPage"));
    m_content = AppScaffold::inputs().body;
    m_column = new QVBoxLayout(m_content);
    m_column->setContentsMargins(0, AppTheme::space16, 0, AppTheme::space24);
    m_column->setSpacing(AppTheme::space16);
    m_wide = width() >= wideFrom;
    loadPreferences();
    rebuild();
    runDetached(refresh(), this, kTag);
}

AccountsConnectionsPage::~AccountsConnectionsPage() = default;

// A missing view mode, or a stored name the catalogue doesn't know, leaves m_viewMode at the value
// it had. The filter is off unless it was stored as on.
void AccountsConnectionsPage::loadPreferences()
{
    if (const std::optional<QString> stored = Preferences::getString(viewModeKey)) {
        if (const std::optional<ConnectorViewMode> mode = ConnectorCatalogue::viewModeFromName(*stored))
            m_viewMode = *mode;
    }
    m_connectedOnly = Preferences::getBool(connectedOnlyKey).value_or(false);
}

void AccountsConnectionsPage::setSettingsOpener(SettingsOpener opener) { settingsOpener() = std::move(opener); }

// The single way to the settings page, both from the settings button and from the first-time step,
// so an opener set through setSettingsOpener() replaces it for both. The result is handed on
// unchanged.
QCoro::Task<std::optional<bool>> AccountsConnectionsPage::openSettings(QWidget *from,
                                                                       ConnectionSettingsPage::Inputs inputs)
{
    if (settingsOpener()) {
        auto task = settingsOpener()(from, std::move(inputs));
        const std::optional<bool> result = co_await std::move(task);
        co_return result;
    }
    auto task = ConnectionSettingsPage::open(from, std::move(inputs));
    const std::optional<bool> result = co_await std::move(task);
    co_return result;
}

// Replaces the known states as a whole and redraws. Both requests are created before the first
// wait; QCoro tasks start at once, so they run side by side rather than in sequence. Members
// change only after both have answered, so the page never mixes new providers with old products.
// m_loading is not raised again, so a later refresh leaves the present content on screen until the
// answers arrive.
QCoro::Task<void> AccountsConnectionsPage::refresh()
{
    QPointer<AccountsConnectionsPage> self(this);
    auto connections = OAuthConnectionService::fetchConnections();
    auto products = OAuthConnectionService::fetchProductConnections();
    const QList<OAuthConnection> providers = co_await std::move(connections);
    const QList<ProductConnection> productList = co_await std::move(products);
    if (!self)
        co_return;
    // The last refresh to finish wins.
    m_connected.clear();
    for (const OAuthConnection &connection : providers)
        m_connected.insert(connection.provider, connection.connected);
    m_products = productList;
    m_loading = false;
    rebuild();
}

// A product the service didn't report gives an empty result, which callers treat as not connected
// and without accounts.
std::optional<ProductConnection> AccountsConnectionsPage::productStatus(const QString &product) const
{
    for (const ProductConnection &connection : m_products) {
        if (connection.product == product)
            return connection;
    }
    return std::nullopt;
}

// Products and providers are looked up in separate results: a product entry depends on its own
// status alone, even if its provider is connected. Anything not reported counts as not connected.
bool AccountsConnectionsPage::isConnected(const ConnectorEntry &entry) const
{
    if (entry.isProduct()) {
        const std::optional<ProductConnection> status = productStatus(*entry.product);
        return status && status->connected;
    }
    return m_connected.value(entry.providerKey(), false);
}

// With the filter on, a section of four entries with one connected shrinks to that one, and a
// section with none is left out together with its label. With the filter off the sections pass
// through as the catalogue gives them.
QList<ConnectorSection> AccountsConnectionsPage::shownSections() const
{
    QList<ConnectorSection> shown;
    // Taken by value because the entries are replaced below; the catalogue's own list must not
    // change.
    for (ConnectorSection section : ConnectorCatalogue::sections(m_viewMode)) {
        if (m_connectedOnly) {
            QList<ConnectorEntry> kept;
            for (const ConnectorEntry &entry : std::as_const(section.entries)) {
                if (isConnected(entry))
                    kept.append(entry);
            }
            if (kept.isEmpty())
                continue;
            section.entries = kept;
        }
        shown.append(section);
    }
    return shown;
}

// Knows only the widgets of the latest rebuild(). While the page is loading, or when the filter
// hides an entry, its title gives null.
QWidget *AccountsConnectionsPage::entryWidget(const QString &title) const { return m_entries.value(title); }

// An unknown name changes nothing and is not stored. The page is redrawn before the choice is
// written to the preferences and synced.
void AccountsConnectionsPage::setViewMode(const QString &mode)
{
    const std::optional<ConnectorViewMode> parsed = ConnectorCatalogue::viewModeFromName(mode);
    if (!parsed)
        return;
    m_viewMode = *parsed;
    rebuild();
    Preferences::setValue(viewModeKey, mode);
    Preferences::sync();
}

// Expects to be called outside the chip's own signal, since rebuild() replaces the chip; the
// handler in buildViewBar() queues it for that reason.
void AccountsConnectionsPage::toggleConnectedOnly()
{
    m_connectedOnly = !m_connectedOnly;
    rebuild();
    Preferences::setValue(connectedOnlyKey, m_connectedOnly);
    Preferences::sync();
}

void AccountsConnectionsPage::resizeEvent(QResizeEvent *event)
{
    AppScaffold::resizeEvent(event);
    const bool wide = width() >= wideFrom;
    // The content is rebuilt only when the width crosses wideFrom, not at each step of a resize.
    // Beyond the cost, a rebuild replaces widgets the user may be using.
    if (wide != m_wide) {
        m_wide = wide;
        rebuild();
    }
}

// Throws away the column's content and builds it anew from the members; it fetches nothing itself.
// Callers change the state first, then call this. Pointers to the old widgets are dropped before
// those are deleted, so m_viewControl and m_chip are null while the page loads.
void AccountsConnectionsPage::rebuild()
{
    m_entries.clear();
    m_viewControl = nullptr;
    m_chip = nullptr;
    // The narrow frame has no centred column of its own: keep the content off the window's edges.
    const int sideMargin = m_wide ? 0 : AppTheme::space16;
    m_column->setContentsMargins(sideMargin, AppTheme::space16, sideMargin, AppTheme::space24);
    // takeAt() passes the layout item to the caller, so it is deleted here. The widget goes
    // through deleteLater() because a rebuild can start in a click handler of one of these very
    // widgets, as when connectEntry() runs up to its first wait.
    while (QLayoutItem *item = m_column->takeAt(0)) {
        if (QWidget *widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    auto *heading =
        new ElegantSurfaceLabel(QStringLiteral("Connected Accounts"), AppTheme::headlineLarge(), AppTheme::txtPrimary);
    heading->setObjectName(QStringLiteral("accountsHeading"));
    m_column->addWidget(heading);
    auto *subheading = new ElegantSurfaceLabel(
        m_wide ? QStringLiteral("Link your social media and external accounts to enhance your experience")
               : QStringLiteral("Link your social media and external accounts"),
        AppTheme::bodySmall(), AppTheme::txtSecondary);
    subheading->setObjectName(QStringLiteral("accountsSubheading"));
    subheading->setWordWrap(true);
    m_column->addWidget(subheading);
    // Until the first answers arrive there are no states to show, so only the headings and a
    // loader appear, without view bar or sections.
    if (m_loading) {
        auto *loader = new CircularLoader;
        loader->setObjectName(QStringLiteral("accountsLoading"));
        loader->setAccessibleName(QStringLiteral("Loading connections"));
        m_column->addWidget(loader, 0, Qt::AlignHCenter);
        m_column->addStretch(1);
        return;
    }
    m_column->addWidget(buildViewBar());
    for (const ConnectorSection &section : shownSections())
        m_column->addWidget(buildSection(section));
    m_column->addStretch(1);
}

QWidget *AccountsConnectionsPage::buildViewBar()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("accountsViewBar"));
    m_viewControl =
        new ElegantSegmentedControl({{QStringLiteral("function"), QStringLiteral("By function")},
                                     {QStringLiteral("provider"), QStringLiteral("By provider")}},
                                    ConnectorCatalogue::viewModeName(m_viewMode), [this](const QVariant &value) {
                                        // Rebuilding deletes the control that calls this: leave it first.
                                        const QString mode = value.toString();
                                        QMetaObject::invokeMethod(
                                            this, [this, mode] { setViewMode(mode); }, Qt::QueuedConnection);
                                    });
    auto *chip = new ConnectedOnlyChip;
    chip->setObjectName(QStringLiteral("connectedOnlyChip"));
    // Set before the signal is connected, so restoring the saved state doesn't count as a toggle.
    chip->setChecked(m_connectedOnly);
    // A click and an assistive toggle both move the checked state.
    connect(chip, &QAbstractButton::toggled, this, [this](bool on) {
        // Only a state that differs from the filter needs work. The call is queued because the
        // rebuild replaces the chip that is emitting this signal.
        if (on != m_connectedOnly)
            QMetaObject::invokeMethod(
                this, [this] { toggleConnectedOnly(); }, Qt::QueuedConnection);
    });
    m_chip = chip;
    if (m_wide) {
        auto *row = new QHBoxLayout(bar);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(m_viewControl);
        row->addStretch(1);
        row->addWidget(chip);
    } else {
        auto *column = new QVBoxLayout(bar);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(AppTheme::space12);
        column->addWidget(m_viewControl, 0, Qt::AlignLeft);
        column->addWidget(chip, 0, Qt::AlignLeft);
    }
    return bar;
}

QWidget *AccountsConnectionsPage::buildSection(const ConnectorSection &section)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("section:") + section.key);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, AppTheme::space8, 0, 0);
    column->setSpacing(AppTheme::space12);
    auto *label = paintInCapitals(new ElegantSectionLabel(section.label));
    label->setObjectName(QStringLiteral("sectionLabel"));
    column->addWidget(label);
    if (m_wide) {
        auto *grid = new QGridLayout;
        grid->setHorizontalSpacing(kGridGap);
        grid->setVerticalSpacing(kGridGap);
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
        // Fills two columns row by row: the entry at index 4 lands in row 2, column 0. With five
        // entries the filler below goes to row 2, column 1.
        for (int i = 0; i < section.entries.size(); ++i)
            grid->addWidget(buildEntry(section.entries.at(i), true), i / 2, i % 2);
        // An empty second column would take no gap and widen a lone card past its neighbours.
        if (section.entries.size() % 2 == 1)
            grid->addWidget(new QWidget, int(section.entries.size()) / 2, 1);
        column->addLayout(grid);
        return box;
    }
    auto *rows = new QWidget;
    auto *rowColumn = new QVBoxLayout(rows);
    rowColumn->setContentsMargins(0, 0, 0, 0);
    rowColumn->setSpacing(0);
    for (int i = 0; i < section.entries.size(); ++i) {
        rowColumn->addWidget(buildEntry(section.entries.at(i), false));
        // A divider follows each row but the last, so none touches the container's lower edge.
        if (i + 1 < section.entries.size())
            rowColumn->addWidget(
                new ElegantDivider(QMargins(ConnectorIcon::tileSize + AppTheme::space16 * 2, 0, 0, 0)));
    }
    column->addWidget(new CleanContainer(rows, QMargins(0, AppTheme::space4, 0, AppTheme::space4)));
    return box;
}

// Gives the buttons of one entry, left to right. Settings comes first where the catalogue supports
// it, connected or not; then reconnect and disconnect for a connected entry, or connect alone. The
// lambdas copy their strings, since the entry passed in is gone by the time of a click.
QList<QWidget *> AccountsConnectionsPage::actionsFor(const ConnectorEntry &entry, bool connected)
{
    QList<QWidget *> actions;
    const QString provider = entry.providerKey();
    const std::optional<QString> product = entry.product;
    if (ConnectorCatalogue::isSettingsCapable(entry.settingsKey())) {
        auto *settings = actionButton(Glyph::settings, QStringLiteral("Connection settings"), nullptr);
        ConnectionSettingsPage::Inputs inputs;
        inputs.title = product ? ConnectorCatalogue::labelForProductKey(*product) : entry.platform.value_or(QString());
        inputs.providerKey = provider;
        inputs.productKey = product;
        connect(settings, &QAbstractButton::clicked, this, [this, inputs] { openSettingsPage(inputs); });
        actions.append(settings);
    }
    if (connected) {
        auto *reconnect = actionButton(Glyph::refreshCw, QStringLiteral("Reconnect"), connectGreen);
        // Reconnecting runs the same path as a first connect, including its guard against a second
        // press.
        connect(reconnect, &QAbstractButton::clicked, this,
                [this, provider, product] { runDetached(connectEntry(provider, product), this, kTag); });
        auto *disconnect = actionButton(Glyph::unlink, QStringLiteral("Disconnect"), disconnectRed);
        const QString platform = entry.platform.value_or(QString());
        connect(disconnect, &QAbstractButton::clicked, this, [this, provider, product, platform] {
            // A product entry gives up only its product; without a product the whole provider is
            // disconnected, under a confirmation that names the platform.
            if (product)
                runDetached(disconnectProduct(*product), this, kTag);
            else
                runDetached(disconnectProvider(platform, provider), this, kTag);
        });
        actions << reconnect << disconnect;
    } else {
        auto *add = actionButton(Glyph::plus, QStringLiteral("Connect"), accentColor);
        connect(add, &QAbstractButton::clicked, this,
                [this, provider, product] { runDetached(connectEntry(provider, product), this, kTag); });
        actions.append(add);
    }
    return actions;
}

// Builds one entry as a framed card for the wide grid or as a plain row for the narrow list. Its
// trailing side shows one of three things: the action buttons, a loader while this entry connects,
// or, for a read-only entry, at most a check mark. The result has no parent; the caller's layout
// takes it.
QWidget *AccountsConnectionsPage::buildEntry(const ConnectorEntry &entry, bool card)
{
    // Must be formed as in connectEntry(), which stores it in m_connectingKey; otherwise the
    // loader would not appear at the entry being connected.
    const QString key = entry.product.value_or(entry.providerKey());
    const bool busy = m_connectingKey && *m_connectingKey == key;
    const bool connected = isConnected(entry);
    const std::optional<ProductConnection> status =
        entry.isProduct() ? productStatus(*entry.product) : std::optional<ProductConnection>();
    const int count = status ? status->accountCount : 0;
    const QList<ProductConnectionAccount> accounts = status ? status->connections : QList<ProductConnectionAccount>();
    // The number is shown only for a connected product with at least one account. With 3 accounts
    // a card gets " (3)" after its title, a narrow row after its subtitle.
    const bool counted = entry.isProduct() && connected && count > 0;

    auto *holder = new TapRow;
    holder->setObjectName(QStringLiteral("connector:") + entry.title);
    holder->setAccessibleName(entry.title);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(card ? 0 : AppTheme::space16, card ? 0 : AppTheme::space12, card ? 0 : AppTheme::space12,
                            card ? 0 : AppTheme::space12);
    row->setSpacing(AppTheme::space12);
    auto *icon = new ConnectorIcon(entry.icon);
    row->addWidget(icon, 0, card ? Qt::AlignTop : Qt::AlignVCenter);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    QString title = entry.title;
    if (card && counted)
        title += QStringLiteral(" (") + QString::number(count) + QLatin1Char(')');
    auto *titleLabel = new ElegantSurfaceLabel(title, AppTheme::labelLarge(), AppTheme::txtPrimary);
    titleLabel->setObjectName(QStringLiteral("connectorTitle"));
    texts->addWidget(titleLabel);
    if (card) {
        auto *subtitle = new ElidedText(entry.subtitle, AppTheme::bodySmall(), AppTheme::txtSecondary, 1);
        subtitle->setObjectName(QStringLiteral("connectorSubtitle"));
        subtitle->setAccessibleName(entry.subtitle);
        new HoverTip(subtitle, entry.subtitle);
        texts->addWidget(subtitle);
        // Depends on the account list and not on the count, as the sheet needs the accounts
        // themselves. One account reads "Manage account", three read "Manage 3 accounts".
        if (connected && !accounts.isEmpty()) {
            const QString text = accounts.size() == 1 ? QStringLiteral("Manage account")
                                                      : QStringLiteral("Manage ") + QString::number(accounts.size()) +
                                                            QStringLiteral(" accounts");
            // The reference points into the section list of the running rebuild(), which is gone
            // when the link is clicked, so the lambda needs its own copy.
            const ConnectorEntry copy = entry;
            auto *link = new TextActionButton(text, [this, copy, accounts] { openManageSheet(copy, accounts); });
            link->setObjectName(QStringLiteral("manageAccountsLink"));
            link->setTextStyle(AppTheme::labelMediumStrong());
            link->setContentColor(AppTheme::accent());
            link->setPadding(QMargins(0, AppTheme::space4, 0, AppTheme::space4));
            texts->addWidget(link, 0, Qt::AlignLeft);
        }
    } else {
        QString subtitleText = entry.subtitle;
        if (counted)
            subtitleText += QStringLiteral(" (") + QString::number(count) + QLatin1Char(')');
        auto *subtitle = new ElegantSurfaceLabel(subtitleText, AppTheme::bodySmall(), AppTheme::txtSecondary);
        subtitle->setObjectName(QStringLiteral("connectorSubtitle"));
        subtitle->setWordWrap(true);
        texts->addWidget(subtitle);
    }
    if (card)
        texts->addStretch(1);
    row->addLayout(texts, 1);

    auto *trailing = new QHBoxLayout;
    trailing->setSpacing(0);
    // Tested before the busy state, so a read-only entry gets neither buttons nor loader.
    // Connected, it shows a check mark in a narrow row and nothing on a card.
    if (entry.readOnly) {
        if (!card && connected) {
            auto *check = new PaintedGlyph(Glyph::circleCheck, kCheckSize, AppTheme::toneSuccess());
            check->setObjectName(QStringLiteral("connectedCheck"));
            check->setToolTip(QStringLiteral("Connected"));
            holder->setAccessibleDescription(QStringLiteral("Connected"));
            trailing->addWidget(check);
        }
    } else if (busy) {
        auto *loader = new CircularLoader;
        loader->setObjectName(QStringLiteral("connectingIndicator"));
        loader->setAccessibleName(QStringLiteral("Connecting"));
        trailing->addWidget(loader);
    } else {
        for (QWidget *action : actionsFor(entry, connected))
            trailing->addWidget(action);
    }
    row->addLayout(trailing);

    // In the narrow list the row itself takes the place of the card's manage link. It stays inert
    // while connecting and for read-only entries.
    if (!card && entry.isProduct() && connected && !accounts.isEmpty() && !entry.readOnly && !busy) {
        const ConnectorEntry copy = entry;
        holder->onTap = [this, copy, accounts] { openManageSheet(copy, accounts); };
        holder->setCursor(Qt::PointingHandCursor);
    }

    m_entries.insert(entry.title, holder);
    // A narrow row has no frame of its own, because buildSection() puts all rows of a section in
    // one container. A card is wrapped in its own frame below.
    if (!card) {
        holder->setLayout(row);
        return holder;
    }
    auto *inner = new QWidget;
    inner->setLayout(row);
    auto *frame =
        new CleanContainer(inner, QMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16),
                           AppTheme::radiusCard);
    auto *outer = new QVBoxLayout(holder);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    return holder;
}

void AccountsConnectionsPage::openSettingsPage(ConnectionSettingsPage::Inputs inputs)
{
    // Not awaited: the page refreshes only after the first-time step.
    runDetached(openSettings(this, std::move(inputs)), this, kTag);
}

void AccountsConnectionsPage::openManageSheet(const ConnectorEntry &entry,
                                              const QList<ProductConnectionAccount> &accounts)
{
    ManageAccountsSheet::Inputs inputs;
    inputs.provider = entry.providerKey();
    // buildEntry() passes accounts for product entries only, so the product is set whenever the
    // sheet opens from there.
    inputs.product = entry.product.value_or(QString());
    inputs.title = entry.title;
    inputs.accounts = accounts;
    // The sheet keeps these callbacks and may call them after the page is gone. They capture a
    // QPointer instead of this, so such a call does nothing.
    QPointer<AccountsConnectionsPage> self(this);
    inputs.connectAnother = [self](QString provider, QString product) {
        if (self)
            runDetached(self->connectEntry(provider, product), self, kTag);
    };
    inputs.disconnect = [self](ProductConnectionAccount account) {
        if (self)
            runDetached(self->disconnectAccount(account), self, kTag);
    };
    inputs.changed = [self] {
        if (self)
            runDetached(self->refresh(), self, kTag);
    };
    inputs.openSettings = [self](ConnectionSettingsPage::Inputs settings) {
        if (self)
            self->openSettingsPage(std::move(settings));
    };
    runDetached(ManageAccountsSheet::show(this, std::move(inputs)), this, kTag);
}

// Connects an entry, either through its own setup page or through the OAuth service, then
// refreshes. The parameters are taken by value because the coroutine needs them after its waits,
// when the button and the lambda that passed them may already have been deleted by a rebuild.
QCoro::Task<void> AccountsConnectionsPage::connectEntry(QString provider, std::optional<QString> product)
{
    QPointer<AccountsConnectionsPage> self(this);
    const QString key = product.value_or(provider);
    // A second press of the same entry while its connect runs opens no second window.
    if (m_inFlight.contains(key))
        co_return;
    m_inFlight.insert(key);
    // Frees the key on each way out, early returns and exceptions included. Without that, one
    // failed attempt would block the entry for as long as the page lives.
    const auto done = qScopeGuard([self, key] {
        if (self)
            self->m_inFlight.remove(key);
    });

    if (std::optional<ConnectorSetupTarget> target = connectorSetupTargetFor(provider, product)) {
        // Read before the move in the next statement, which may leave the target's fields empty.
        const bool razorpay = target->routeName.has_value();
        auto open = openConnectorSetupPage(this, std::move(*target));
        const std::optional<bool> result = co_await std::move(open);
        if (!self)
            co_return;
        // The states are fetched again whatever the setup page returned, even when it was closed
        // without a result.
        auto again = refresh();
        co_await std::move(again);
        // A missing result doesn't equal true, so closing the setup page skips the first-time
        // step.
        if (razorpay && result == true && self) {
            auto first = routeToFirstTimeSetup(QStringLiteral("razorpay"), std::nullopt);
            co_await std::move(first);
        }
        co_return;
    }

    // Set before the rebuild, which reads it to put a loader in place of this entry's buttons.
    m_connectingKey = key;
    rebuild();
    QMap<QString, QString> result;
    try {
        auto connect = OAuthConnectionService::connect(provider, product, this);
        result = co_await std::move(connect);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_connectingKey.reset();
        rebuild();
        // A cancelled connect brings the buttons back without a message; only a real failure is
        // reported.
        if (!isCancel(QString::fromUtf8(e.what())))
            showError(this, QStringLiteral("Failed to connect"));
        co_return;
    }
    if (!self)
        co_return;
    // The key stays set during this refresh, so the loader remains until the new state is known.
    // Only then does the second rebuild() bring the buttons back; clearing the key first would
    // briefly offer the old ones.
    auto again = refresh();
    co_await std::move(again);
    if (!self)
        co_return;
    m_connectingKey.reset();
    rebuild();
    if (result.value(QStringLiteral("status")) == QLatin1String("success")) {
        showSuccess(this, QStringLiteral("Connected successfully!"));
        auto first = routeToFirstTimeSetup(provider, product);
        co_await std::move(first);
        co_return;
    }
    // Reached for any status other than "success", a missing one included. An empty message falls
    // back to the general text, and one of 250 characters is cut to its first 200.
    const QString message = result.value(QStringLiteral("message"));
    // The callback's text is plain text, and kept short by the service.
    showError(this, message.isEmpty() ? QStringLiteral("Connection failed") : message.left(200));
}

// Opens the settings right after a connect, but only for providers or products that have tracking
// surfaces; others end here at once. The states are fetched again after the page closes, whatever
// its result.
QCoro::Task<void> AccountsConnectionsPage::routeToFirstTimeSetup(QString provider, std::optional<QString> product)
{
    QPointer<AccountsConnectionsPage> self(this);
    if (trackingSurfacesFor(product.value_or(QString()), provider).isEmpty())
        co_return;
    // The fields are filled by position, so this line must follow the order in which the struct
    // declares them.
    ConnectionSettingsPage::Inputs inputs{ConnectorCatalogue::firstTimeTitle(provider, product), std::nullopt, provider,
                                          product, true};
    auto open = openSettings(this, std::move(inputs));
    co_await std::move(open);
    if (!self)
        co_return;
    auto again = refresh();
    co_await std::move(again);
}

QCoro::Task<void> AccountsConnectionsPage::disconnectProvider(QString platform, QString provider)
{
    QPointer<AccountsConnectionsPage> self(this);
    ElegantConfirmOptions options;
    options.body = QStringLiteral("This will revoke access and deactivate linked accounts.");
    auto ask = showElegantConfirm(this, QStringLiteral("Disconnect ") + platform + QLatin1Char('?'),
                                  QStringLiteral("Disconnect"), options);
    const std::optional<bool> confirmed = co_await std::move(ask);
    // Both a refusal and a dialog closed without an answer end here, since an empty optional
    // differs from true as well.
    if (confirmed != true || !self)
        co_return;
    auto call = OAuthConnectionService::disconnectProvider(provider);
    const bool ok = co_await std::move(call);
    if (!self)
        co_return;
    if (!ok) {
        showError(this, QStringLiteral("Failed to disconnect ") + platform);
        co_return;
    }
    // The refresh comes before the success toast, so the page already shows the new state when the
    // message appears.
    auto again = refresh();
    co_await std::move(again);
    if (self)
        showSuccess(this, platform + QStringLiteral(" disconnected"));
}

// Works like disconnectProvider() but gives up one product, and its messages name neither the
// product nor the platform.
QCoro::Task<void> AccountsConnectionsPage::disconnectProduct(QString product)
{
    QPointer<AccountsConnectionsPage> self(this);
    ElegantConfirmOptions options;
    options.body = QStringLiteral("This will deactivate associated accounts for this product.");
    auto ask = showElegantConfirm(this, QStringLiteral("Disconnect?"), QStringLiteral("Disconnect"), options);
    const std::optional<bool> confirmed = co_await std::move(ask);
    if (confirmed != true || !self)
        co_return;
    auto call = OAuthConnectionService::disconnectProduct(product);
    const bool ok = co_await std::move(call);
    if (!self)
        co_return;
    if (!ok) {
        showError(this, QStringLiteral("Failed to disconnect"));
        co_return;
    }
    auto again = refresh();
    co_await std::move(again);
    if (self)
        showSuccess(this, QStringLiteral("Disconnected successfully"));
}

// Removes a single account, called from the manage sheet. Success shows no toast: the refreshed
// page is the only sign of it. On failure nothing is fetched again, and a toast asks the user to
// try once more.
QCoro::Task<void> AccountsConnectionsPage::disconnectAccount(ProductConnectionAccount account)
{
    QPointer<AccountsConnectionsPage> self(this);
    ElegantConfirmOptions options;
    options.body =
        QStringLiteral("This will remove just this one account. Other connected accounts on this product stay active.");
    auto ask = showElegantConfirm(this, QStringLiteral("Disconnect ") + account.displayName() + QLatin1Char('?'),
                                  QStringLiteral("Disconnect"), options);
    const std::optional<bool> confirmed = co_await std::move(ask);
    if (confirmed != true || !self)
        co_return;
    // The sheet was opened with a copy of the account list that would still hold the removed
    // account, so it is closed first. This happens only after the confirmation, so a refusal
    // leaves it open.
    ManageAccountsSheet::closeOpen(this);
    auto call = OAuthConnectionService::disconnectConnection(account.id);
    const bool ok = co_await std::move(call);
    if (!self)
        co_return;
    if (ok) {
        auto again = refresh();
        co_await std::move(again);
        co_return;
    }
    ToastRequest request;
    request.title = QStringLiteral("Could not disconnect that account. Try again.");
    request.variant = ToastVariant::error;
    request.durationMs = 4000;
    showToast(this, request);
}

} // namespace solmek
