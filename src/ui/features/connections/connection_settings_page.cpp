/*
 * Shows and edits one connection's stream settings by keeping two copies, the last stored stream
 * and a working copy, and rebuilding the content widget from whichever state applies. Loading
 * fills both copies. Form controls replace the working copy through one edit step, and saving
 * patches it to the service and makes the reply the new baseline. Network work runs in coroutines
 * that hold a guarded pointer to the page and check it after each wait before touching members.
 * Text typed into the batch-window field is held apart from the working copy, so it survives
 * rebuilds and counts only when it is a number in range. In first-time mode the default surfaces
 * are preselected, and a save also attaches a dashboard widget.
 */
#include "features/connections/connection_settings_page.h"

#include "features/connections/connection_settings_parts.h"

#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_card.h"
#include "kit/elegant_divider.h"
#include "kit/elegant_toast.h"
#include "kit/shimmer_loader.h"
#include "platform/router/url_router.h"
#include "services/auth/oauth_connection_service.h"
#include "services/http/error_translator.h"
#include "services/records/connection_settings_service.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"
#include "widgets/manual_cadence_picker.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace solmek {

namespace {

using ConnectionSettingsParts::iconLabel;
using ConnectionSettingsParts::sectionCard;
using ConnectionSettingsParts::textLabel;

const QColor &kOrange = ConnectionSettingsParts::orange;
const QColor &kGreen = ConnectionSettingsParts::green;
// Longest error text, in QString characters, that a toast gets; save() and reconnect() cut longer
// messages to it.
constexpr int kTextLimit = 200;
// Page width in pixels from which resizeEvent() switches to the wide margins.
constexpr int kExpandedWidth = 840;
constexpr int kWindowFieldWidth = 120;

// Holds the replacement clock in a function-local static, created on first use and shared by every
// page in the process. The returned reference is writable, which is how setClockForTesting()
// installs a clock.
std::function<QDateTime()> &clockOverride()
{
    static std::function<QDateTime()> clock;
    return clock;
}

// An empty std::function tests false, so the system clock applies until a clock is set, and again
// after an empty one is set.
QDateTime now() { return clockOverride() ? clockOverride()() : QDateTime::currentDateTime(); }

// Runs before the page's own members exist, since the base-class constructor needs its result; it
// therefore reads nothing but its argument and the static constants.
AppScaffold::Inputs scaffoldInputs(QWidget *body)
{
    AppScaffold::Inputs inputs;
    inputs.title = ConnectionSettingsPage::pageTitle;
    inputs.body = body;
    inputs.showBack = true;
    inputs.scrollable = true;
    inputs.maxContentWidth = ConnectionSettingsPage::maxWidth;
    return inputs;
}

} // namespace

// The body needs its layout before rebuild(), which adds the content to that layout. m_loading
// starts true, so the first rebuild() draws the skeleton and load() then replaces it. load() is a
// coroutine whose task is dropped here: it starts at once and carries on after the constructor has
// returned.
ConnectionSettingsPage::ConnectionSettingsPage(Inputs inputs, QWidget *parent)
    : AppScaffold(scaffoldInputs(new QWidget), parent), m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("connectionSettingsPage"));
    m_body = AppScaffold::inputs().body;
    m_body->setObjectName(QStringLiteral("connectionSettingsBody"));
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(16, 16, 16, 16);
    rebuild();
    load();
}

ConnectionSettingsPage::~ConnectionSettingsPage() = default;

// Completes only when the pushed page has closed. A missing router and a page closed without a
// value both give an empty result, so a caller can't tell these two apart. `from` is used only
// before the wait and may be gone by the time the page closes.
QCoro::Task<std::optional<bool>> ConnectionSettingsPage::open(QWidget *from, Inputs inputs)
{
    UrlRouter *router = UrlRouter::of(from);
    if (!router)
        co_return std::nullopt;
    // The factory holds its own copy of the inputs, so it doesn't depend on when the router calls
    // it.
    auto pushing = router->pushPage(routeName, [inputs] { return new ConnectionSettingsPage(inputs); });
    const std::optional<QVariant> result = co_await std::move(pushing);
    if (!result)
        co_return std::nullopt;
    co_return result->toBool();
}

void ConnectionSettingsPage::setClockForTesting(std::function<QDateTime()> clock)
{
    clockOverride() = std::move(clock);
}

// Units are cut down, not rounded: 29 gives "just now", 59 gives "59 seconds ago", 119 gives "1
// minute ago" and 7200 gives "2 hours ago". Days are the largest unit. A negative age, possible
// when the clock is set back, also reads "just now".
QString ConnectionSettingsPage::humanizeAgo(qint64 seconds)
{
    const auto counted = [](qint64 n, const char *unit) {
        return QString::number(n) + QLatin1Char(' ') + QLatin1String(unit) +
               (n == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" ago");
    };
    if (seconds < 30)
        return QStringLiteral("just now");
    if (seconds < 60)
        return QString::number(seconds) + QStringLiteral(" seconds ago");
    if (seconds < 3600)
        return counted(seconds / 60, "minute");
    if (seconds < 86400)
        return counted(seconds / 3600, "hour");
    return counted(seconds / 86400, "day");
}

// Checks membership both ways because equal length isn't enough when a key repeats: for [x, x]
// against [x, y] the first loop finds nothing missing, and only the second notices y.
bool ConnectionSettingsPage::sameSurfaces(const QStringList &a, const QStringList &b)
{
    if (a.size() != b.size())
        return false;
    for (const QString &key : a) {
        if (!b.contains(key))
            return false;
    }
    for (const QString &key : b) {
        if (!a.contains(key))
            return false;
    }
    return true;
}

// The order of the checks matters. A reload leaves the old working copy in place, so loading has
// to win over the form, and after a failed reload the error has to win over that same copy.
ConnectionSettingsPage::Shown ConnectionSettingsPage::shown() const
{
    if (m_loading)
        return Shown::loading;
    if (m_error)
        return Shown::error;
    if (!m_working)
        return Shown::empty;
    return Shown::form;
}

// Compares the fields that save() sends. With a stored window of 30 and "45" in the field, the
// page is already dirty although the working copy still says 30; with "2000" in the field the
// working copy's own window is compared instead. Outside aggregated mode the typed text is
// ignored.
bool ConnectionSettingsPage::isDirty() const
{
    if (!m_baseline || !m_working)
        return false;
    const ConnectionStreamSettings &a = *m_baseline;
    const ConnectionStreamSettings &b = *m_working;
    // A window still being typed counts as what it would give once finished.
    const int window =
        b.isAggregated() ? typedWindow().value_or(b.aggregationWindowMinutes) : b.aggregationWindowMinutes;
    return a.webhookMode != b.webhookMode || a.aggregationWindowMinutes != window ||
           a.cadenceMinutes != b.cadenceMinutes || a.status != b.status ||
           !sameSurfaces(a.watchedSurfaces, b.watchedSurfaces);
}

// First-time mode can't rely on isDirty(): load() puts the preselected surfaces into the baseline
// as well, so an untouched page compares as unchanged and yet still has to be savable. The
// m_saving check comes first, so a second press during a save does nothing.
bool ConnectionSettingsPage::canSave() const
{
    if (m_saving)
        return false;
    if (m_inputs.firstTime)
        return m_working.has_value();
    return isDirty();
}

// Depends on the loaded stream's provider, so it is empty until a stream exists. A missing product
// key is looked up as an empty string.
QList<TrackingSurface> ConnectionSettingsPage::surfaceCatalog() const
{
    if (!m_working)
        return {};
    return trackingSurfacesFor(m_inputs.productKey.value_or(QString()), m_working->provider);
}

QString ConnectionSettingsPage::statusLine() const { return m_statusLine ? m_statusLine->text() : QString(); }

// A width of 839 keeps 16-pixel margins, while 840 gets 40 at the sides and 36 above and below.
// Only the body's layout changes, so the content isn't rebuilt on a resize.
void ConnectionSettingsPage::resizeEvent(QResizeEvent *event)
{
    AppScaffold::resizeEvent(event);
    const bool expanded = width() >= kExpandedWidth;
    m_body->layout()->setContentsMargins(expanded ? QMargins(40, 36, 40, 36) : QMargins(16, 16, 16, 16));
}

// Fetches the stream, then sets both copies, clears the flags and rebuilds. A fetch that succeeds
// but finds no stream leaves both copies empty, which shown() reports as the empty state and not
// as an error.
QCoro::Task<void> ConnectionSettingsPage::load()
{
    // Becomes null if the page is destroyed during the wait. Each path after a co_await has to
    // test it before it reads or writes a member.
    QPointer<ConnectionSettingsPage> self(this);
    const Inputs inputs = m_inputs;
    try {
        std::optional<ConnectionStreamSettings> stream;
        // An empty connection id counts as none, and the stream is then looked up by product and
        // provider.
        if (inputs.connectionId && !inputs.connectionId->isEmpty()) {
            auto fetching = ConnectionSettingsService::fetchByConnectionId(*inputs.connectionId);
            stream = co_await std::move(fetching);
        } else {
            auto fetching =
                ConnectionSettingsService::fetchByProduct(inputs.productKey, inputs.providerKey.value_or(QString()));
            stream = co_await std::move(fetching);
        }
        if (!self)
            co_return;
        // A first-time page starts from the catalog's default surfaces in place of those the
        // fetched stream has. Nothing is sent here; the preset reaches the service only through
        // save().
        if (stream && inputs.firstTime) {
            QStringList preset;
            for (const TrackingSurface &surface :
                 trackingSurfacesFor(inputs.productKey.value_or(QString()), stream->provider)) {
                if (surface.onByDefault)
                    preset.append(surface.key);
            }
            stream = stream->copyWith(std::nullopt, std::nullopt, std::nullopt, preset);
        }
        m_baseline = stream;
        m_working = stream;
        m_error.reset();
        m_loading = false;
        // The field text is kept apart from the stream, so it has to be set again whenever a new
        // stream is taken over.
        if (stream)
            m_windowText = QString::number(stream->aggregationWindowMinutes);
        rebuild();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_error = QString::fromUtf8(e.what());
        m_loading = false;
        rebuild();
    }
}

// Shared by the retry button and a successful reconnect. The flags change before rebuild() so that
// the skeleton shows while load() waits. When the load succeeds, the working copy is replaced and
// unsaved edits go with it.
void ConnectionSettingsPage::reloadFromStart()
{
    m_loading = true;
    m_error.reset();
    rebuild();
    load();
}

// Runs in a fixed order: take over the typed window, patch the stream, attach the widget in
// first-time mode, adopt the reply, then close the page. A failed patch ends it early with the
// working copy and the baseline as they were, so the user can try again.
QCoro::Task<void> ConnectionSettingsPage::save()
{
    // Save pressed with the field still in its edit (no focus change): its number counts.
    if (m_working && m_working->isAggregated())
        windowEdited(m_windowText);
    // Checked after the typed window is taken over, because that step may be what makes the page
    // dirty. It also stops a second save while m_saving is set.
    if (!m_working || !canSave())
        co_return;
    QPointer<ConnectionSettingsPage> self(this);
    // Copies taken before the first wait, so the request and the later steps don't depend on
    // members that may change or vanish meanwhile.
    const ConnectionStreamSettings w = *m_working;
    const Inputs inputs = m_inputs;
    m_saving = true;
    updateSaveButton();
    std::optional<ConnectionStreamSettings> saved;
    try {
        // Sends all five editable settings, changed or not.
        auto patching = ConnectionSettingsService::patch(w.id, w.webhookMode, w.aggregationWindowMinutes,
                                                         w.cadenceMinutes, w.status, w.watchedSurfaces);
        saved = co_await std::move(patching);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_saving = false;
        updateSaveButton();
        showError(this, QStringLiteral("Could not save"), friendlyErrorMessage(e).left(kTextLimit));
        co_return;
    }
    if (!self)
        co_return;
    std::optional<AttachedWidget> attached;
    // Has to follow the patch, since it uses the id from the saved stream. A failure here is only
    // logged and leaves `attached` empty, which leads to the plainer success message below.
    if (inputs.firstTime) {
        try {
            auto attaching = ConnectionSettingsService::attachWidget(saved->id, inputs.title);
            attached = co_await std::move(attaching);
        } catch (const std::exception &e) {
            // The stream is saved; the dashboard tile can be added later.
            qDebug().noquote() << QStringLiteral("[ConnectionSettingsPage] attachWidget failed: ") +
                                      ConnectionSettingsService::describeFailure(e);
        }
        if (!self)
            co_return;
    }
    // With both copies equal again, isDirty() is false. The field text follows too; otherwise a
    // rejected entry such as "2000" would stay in the rebuilt field beside the saved window.
    m_baseline = saved;
    m_working = saved;
    m_windowText = QString::number(saved->aggregationWindowMinutes);
    m_saving = false;
    rebuild();
    // The dashboard is mentioned only when the attach call returned a new widget. A failed attach,
    // or one that returned a widget that isn't new, gives "Watching …".
    if (inputs.firstTime && attached && attached->isNew())
        showSuccess(this, QStringLiteral("I'll watch %1 on your dashboard.").arg(inputs.title));
    else if (inputs.firstTime)
        showSuccess(this, QStringLiteral("Watching %1.").arg(inputs.title));
    else
        showSuccess(this, QStringLiteral("Saved"));
    // The true passed here is what open() hands to its caller as "saved". This comes last because
    // the page may be on its way out afterwards. If the router has nothing to pop, the page stays
    // open with the saved values.
    if (UrlRouter *router = UrlRouter::of(this); router && router->canPop())
        router->popWizardRoutes(true);
}

// Needs a connection id, because a page opened by product alone has no account to name. The flag
// is set before rebuild(), which draws the buttons disabled, and it is cleared on both outcomes.
// Unsaved edits survive these rebuilds, since they live in m_working and m_windowText.
QCoro::Task<void> ConnectionSettingsPage::syncNow()
{
    const QString connectionId = m_inputs.connectionId.value_or(QString());
    if (connectionId.isEmpty()) {
        showWarning(this, QStringLiteral("I don't know which account to sync"),
                    QStringLiteral("Open this from the connections list so I can sync the right one."));
        co_return;
    }
    if (m_syncing)
        co_return;
    QPointer<ConnectionSettingsPage> self(this);
    m_syncing = true;
    rebuild();
    try {
        auto syncing = ConnectionSettingsService::syncNow(connectionId);
        co_await std::move(syncing);
    } catch (const std::exception &) {
        if (!self)
            co_return;
        m_syncing = false;
        rebuild();
        showError(this, QStringLiteral("I couldn't kick off a sync"), QStringLiteral("Please try again in a moment."));
        co_return;
    }
    if (!self)
        co_return;
    m_syncing = false;
    // Records when the request was accepted, using the replaceable clock; buildHealth() measures
    // the "Synced … ago" text from it.
    m_lastSynced = now();
    rebuild();
    showSuccess(this, QStringLiteral("I'm pulling the latest now"));
}

// Runs the OAuth sign-in for the stream's provider. There are three outcomes: success reloads the
// stream so the page shows its stored status, a cancelled sign-in restores the buttons silently,
// and anything else shows an error toast.
QCoro::Task<void> ConnectionSettingsPage::reconnect()
{
    if (!m_working || m_reconnecting)
        co_return;
    QPointer<ConnectionSettingsPage> self(this);
    m_reconnecting = true;
    rebuild();
    QMap<QString, QString> result;
    try {
        auto connecting = OAuthConnectionService::connect(m_working->provider, m_inputs.productKey, this);
        result = co_await std::move(connecting);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        // Cleared and redrawn before the cancellation check, so the buttons work again even when
        // no toast follows.
        m_reconnecting = false;
        rebuild();
        const QString why = QString::fromUtf8(e.what());
        // A closed sign-in window is the user's choice, not a failure.
        if (why.contains(QLatin1String("CANCELED")) || why.contains(QLatin1String("cancelled")))
            co_return;
        showError(this, QStringLiteral("Reconnect didn't complete"), QStringLiteral("Please try again."));
        co_return;
    }
    if (!self)
        co_return;
    m_reconnecting = false;
    // The call can return normally without having succeeded; only a status of "success" counts,
    // and any other value falls through to the error below.
    if (result.value(QStringLiteral("status")) == QLatin1String("success")) {
        showSuccess(this, QStringLiteral("Back online"));
        reloadFromStart();
        co_return;
    }
    rebuild();
    // Keeps a missing message apart from a present one, so the toast gets either the shortened
    // text or no detail at all.
    const std::optional<QString> message = result.contains(QStringLiteral("message"))
                                               ? std::optional<QString>(result.value(QStringLiteral("message")))
                                               : std::nullopt;
    showError(this, QStringLiteral("Reconnect didn't complete"),
              message ? std::optional<QString>(message->left(kTextLimit)) : std::nullopt);
}

// The one place where form controls change m_working. Pass true only when the change adds or
// removes sections, as the delivery mode does. With false the widgets stay as they are, so a field
// or picker in use isn't replaced under the user, and only the save button is refreshed.
void ConnectionSettingsPage::edit(const ConnectionStreamSettings &next, bool rebuildAfter)
{
    m_working = next;
    if (rebuildAfter)
        rebuild();
    else
        updateSaveButton();
}

// Stores the text even when it is rejected, so the field shows it again after a rebuild. With a
// window of 60, "2000" leaves 60 in place and "90" makes it 90. An unchanged number returns early
// without an edit.
void ConnectionSettingsPage::windowEdited(const QString &text)
{
    m_windowText = text;
    const std::optional<int> minutes = typedWindow();
    if (!minutes || !m_working || *minutes == m_working->aggregationWindowMinutes)
        return;
    edit(m_working->copyWith(std::nullopt, *minutes), false);
}

// Empty text and numbers too large for an int fail the conversion; "0" and "1441" convert but fall
// outside the limits. Leading zeros are accepted, so "007" gives 7.
std::optional<int> ConnectionSettingsPage::typedWindow() const
{
    bool ok = false;
    const int minutes = m_windowText.toInt(&ok);
    if (!ok || minutes < minWindow || minutes > maxWindow)
        return std::nullopt;
    return minutes;
}

// Brings the label, progress ring and enabled state in line with the page's flags. Call it after
// anything that affects canSave(). It returns at once when no save button exists, as on the first
// loading screen.
void ConnectionSettingsPage::updateSaveButton()
{
    if (!m_saveButton)
        return;
    const QString label = m_inputs.firstTime ? QStringLiteral("Start watching") : QStringLiteral("Save changes");
    m_saveButton->setText(m_saving ? QString() : label);
    // The visible text is blank during a save, so the accessible name keeps the label and the
    // description carries the progress.
    m_saveButton->setAccessibleName(label);
    m_saveButton->setAccessibleDescription(m_saving ? QStringLiteral("Saving") : QString());
    if (auto *ring = m_saveButton->findChild<QWidget *>(QStringLiteral("saveProgress"))) {
        ring->setVisible(m_saving);
        // The ring is a plain child of the button and not in a layout, so it is centred by hand: a
        // 20-pixel ring in a 160-pixel button goes to x = 70.
        ring->move((m_saveButton->width() - ring->width()) / 2, (m_saveButton->height() - ring->height()) / 2);
    }
    m_saveButton->setEnabled(canSave());
}

// Replaces the whole content widget with one drawn from the current members. Whatever has to
// outlast a rebuild therefore belongs in a member, as m_windowText does. The m_saveButton and
// m_statusLine pointers are guarded, and turn null when the old content that owns their widgets is
// deleted.
void ConnectionSettingsPage::rebuild()
{
    // The cast relies on the constructor having given the body a QVBoxLayout.
    auto *column = static_cast<QVBoxLayout *>(m_body->layout());
    if (m_content) {
        // A button of the old content may be the one whose click got us here.
        m_content->hide();
        column->removeWidget(m_content);
        m_content->deleteLater();
    }
    m_content = new QWidget(m_body);
    m_content->setObjectName(QStringLiteral("connectionSettingsContent"));
    auto *inner = new QVBoxLayout(m_content);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(AppTheme::space16);
    switch (shown()) {
    case Shown::loading: inner->addWidget(buildLoading()); break;
    case Shown::error: inner->addWidget(buildError()); break;
    case Shown::empty: inner->addWidget(buildEmpty()); break;
    case Shown::form: buildForm(inner); break;
    }
    // Takes up the spare height, so the sections stay at the top.
    inner->addStretch(1);
    column->addWidget(m_content);
    // Now, not on the next turn of the loop: the new state shows at once.
    m_content->show();
    // Has to follow the build: buildSaveRow() creates the button without text, and its label and
    // enabled state are set here.
    updateSaveButton();
}

QWidget *ConnectionSettingsPage::buildLoading()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("connectionSettingsSkeleton"));
    box->setAccessibleName(QStringLiteral("Loading"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);
    column->addWidget(new ShimmerLoader(220, 18, 4, ShimmerShape::rectangle, {}, box));
    column->addWidget(new ShimmerLoader(320, 12, 4, ShimmerShape::rectangle, {}, box));
    for (int height : {120, 96}) {
        auto *card = new ElegantCard(new QWidget, QMargins(), ElegantElevation::standard, box);
        card->setFixedHeight(height);
        column->addWidget(card);
    }
    return box;
}

// Shows fixed wording. The text kept in m_error isn't displayed; its presence alone selects this
// state.
QWidget *ConnectionSettingsPage::buildError()
{
    auto *retry = new PrimaryButton(QStringLiteral("Try again"), [this] { reloadFromStart(); });
    retry->setObjectName(QStringLiteral("connectionSettingsRetry"));
    retry->setAccessibleName(QStringLiteral("Try again"));
    auto *row = new QWidget;
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, AppTheme::space4, 0, 0);
    rowLayout->addWidget(retry);
    rowLayout->addStretch(1);
    auto *card =
        sectionCard(QString(),
                    {textLabel(QStringLiteral("I couldn't load this"), AppTheme::headlineSmall(), false),
                     textLabel(QStringLiteral("Please try again in a moment."), AppTheme::bodyMedium(), true), row},
                    nullptr, kOrange);
    card->setObjectName(QStringLiteral("connectionSettingsError"));
    return card;
}

QWidget *ConnectionSettingsPage::buildEmpty()
{
    auto *card = sectionCard(
        QString(),
        {textLabel(QStringLiteral("I'm not watching this one yet"), AppTheme::headlineSmall(), false),
         textLabel(QStringLiteral("Once %1 starts sending me events, this is where you'll tune how often I tell you "
                                  "about them.")
                       .arg(m_inputs.title),
                   AppTheme::bodyMedium(), true)},
        nullptr);
    card->setObjectName(QStringLiteral("connectionSettingsEmpty"));
    return card;
}

// Call only when m_working holds a stream, as the form state guarantees; the section builders read
// it without checking. Intro and health exclude each other: a first-time page greets the user, and
// a later visit shows the account's condition. Surfaces appear only if the catalog has entries,
// and delivery and cadence depend on the stream's kind.
void ConnectionSettingsPage::buildForm(QVBoxLayout *column)
{
    if (m_inputs.firstTime)
        column->addWidget(buildIntro());
    column->addWidget(buildHeader());
    if (!m_inputs.firstTime)
        column->addWidget(buildHealth());
    if (!surfaceCatalog().isEmpty())
        column->addWidget(buildWatch());
    if (m_working->isWebhookKind())
        column->addWidget(buildDelivery());
    if (m_working->isPollKind())
        column->addWidget(buildCadence());
    column->addWidget(buildSaveRow());
}

QWidget *ConnectionSettingsPage::buildIntro()
{
    auto *inner = new QWidget;
    auto *row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space12);
    row->addWidget(iconLabel(Glyph::circleCheck, kOrange, inner), 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppTheme::space4);
    texts->addWidget(textLabel(QStringLiteral("Connected %1").arg(m_inputs.title), AppTheme::labelLarge(), false));
    texts->addWidget(textLabel(QStringLiteral("A couple of quick choices and I'll start watching this for you. You "
                                              "can tune any of it later from Connected Accounts."),
                               AppTheme::bodySmall(), true));
    row->addLayout(texts, 1);
    auto *card = new ElegantCard(inner, QMargins(20, 16, 20, 16));
    card->setAccentColor(kGreen);
    card->setObjectName(QStringLiteral("connectionSettingsIntro"));
    return card;
}

QWidget *ConnectionSettingsPage::buildHeader()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("connectionSettingsHeader"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space4);
    column->addWidget(textLabel(m_inputs.title, AppTheme::headlineMedium(), false, box));
    column->addWidget(
        textLabel(m_working->isWebhookKind()
                      ? QStringLiteral("Tell me how often I should tap you on the shoulder when things happen here.")
                      : QStringLiteral("Tell me how often I should check in on this for you."),
                  AppTheme::bodyMedium(), true, box));
    // Empty parts are dropped before joining, so a stream with a provider and no source shows just
    // the provider, without a stray separator.
    QStringList origin;
    for (const QString &part : {m_working->provider, m_working->source}) {
        if (!part.isEmpty())
            origin.append(part);
    }
    if (!origin.isEmpty())
        column->addWidget(textLabel(origin.join(QStringLiteral(" · ")), AppTheme::labelSmall(), true, box));
    return box;
}

// The text has an order of precedence: a running sync, then the last sync made from this page,
// then the failed status, then the normal line. The icon, accent and reconnect button follow the
// status alone. The age is worked out at build time and stays as it is until the next rebuild.
QWidget *ConnectionSettingsPage::buildHealth()
{
    const bool failed = m_working->status == QLatin1String("FAILED");
    QString line;
    if (m_syncing)
        line = QStringLiteral("Syncing…");
    else if (m_lastSynced)
        line = QStringLiteral("Synced ") + humanizeAgo(m_lastSynced->secsTo(now()));
    else if (failed)
        line = QStringLiteral("I can't reach this account right now");
    else
        line = QStringLiteral("I'm watching this account");

    QList<QWidget *> rows;
    auto *status = new QWidget;
    auto *statusRow = new QHBoxLayout(status);
    statusRow->setContentsMargins(0, 0, 0, 0);
    statusRow->setSpacing(AppTheme::space8);
    statusRow->addWidget(
        iconLabel(failed ? Glyph::circleAlert : Glyph::circleCheck, failed ? kOrange : kGreen, status));
    m_statusLine = textLabel(line, AppTheme::labelMediumStrong(), false, status);
    m_statusLine->setObjectName(QStringLiteral("connectionSettingsStatus"));
    statusRow->addWidget(m_statusLine, 1);
    rows.append(status);

    // Either operation disables both buttons, so a sync and a reconnect can't be started side by
    // side from here.
    const bool busy = m_syncing || m_reconnecting;
    const QString syncLabel = m_syncing ? QStringLiteral("Syncing…") : QStringLiteral("Sync now");
    auto *buttons = new QWidget;
    auto *buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, AppTheme::space4, 0, 0);
    buttonRow->setSpacing(AppTheme::space12);
    if (failed) {
        rows.append(textLabel(QStringLiteral("Re-grant access so I can keep watching for you. I'll pick up where I "
                                             "left off."),
                              AppTheme::bodySmall(), true));
        const QString reconnectLabel = m_reconnecting ? QStringLiteral("Opening…") : QStringLiteral("Reconnect");
        auto *reconnectButton = new PrimaryButton(
            reconnectLabel, [this] { reconnect(); }, buttons);
        reconnectButton->setObjectName(QStringLiteral("connectionSettingsReconnect"));
        reconnectButton->setAccessibleName(reconnectLabel);
        reconnectButton->setFillWidth(true);
        reconnectButton->setEnabled(!busy);
        auto *syncButton = new CleanButton(
            syncLabel, [this] { syncNow(); }, CleanButtonVariant::outline, buttons);
        syncButton->setObjectName(QStringLiteral("connectionSettingsSync"));
        syncButton->setAccessibleName(syncLabel);
        syncButton->setFillWidth(true);
        syncButton->setEnabled(!busy);
        buttonRow->addWidget(reconnectButton, 1);
        buttonRow->addWidget(syncButton, 1);
    } else {
        auto *syncButton = new PrimaryButton(
            syncLabel, [this] { syncNow(); }, buttons);
        syncButton->setObjectName(QStringLiteral("connectionSettingsSync"));
        syncButton->setAccessibleName(syncLabel);
        syncButton->setEnabled(!busy);
        buttonRow->addWidget(syncButton);
        buttonRow->addStretch(1);
    }
    rows.append(buttons);
    auto *card = sectionCard(QStringLiteral("Account health"), rows, nullptr,
                             failed ? std::optional<QColor>(kOrange) : std::nullopt);
    card->setObjectName(QStringLiteral("connectionSettingsHealth"));
    return card;
}

// Adds one row for each catalog surface. A click toggles that surface in a copy of the watched
// list and leaves the rows in place.
QWidget *ConnectionSettingsPage::buildWatch()
{
    QList<QWidget *> rows{
        textLabel(QStringLiteral("Pick the things you want me to keep an eye on. You can change this any time."),
                  AppTheme::bodySmall(), true)};
    for (const TrackingSurface &surface : surfaceCatalog()) {
        auto *row = new ConnectionSurfaceRow(surface, m_working->watchedSurfaces.contains(surface.key), nullptr);
        // The key is captured by value because the loop's surface list is gone by the time a click
        // arrives. The page is the connection's context object, so the handler can't run after the
        // page is destroyed.
        connect(row, &QAbstractButton::clicked, this, [this, key = surface.key] {
            if (!m_working)
                return;
            // Repeats are removed before toggling: from [a, a, b], a click on a gives [b] and a
            // click on c gives [a, b, c]. Switching a off and on again moves it to the end, which
            // sameSurfaces() doesn't count as a change.
            QStringList watched;
            for (const QString &k : m_working->watchedSurfaces) {
                if (!watched.contains(k))
                    watched.append(k);
            }
            if (watched.contains(key))
                watched.removeAll(key);
            else
                watched.append(key);
            edit(m_working->copyWith(std::nullopt, std::nullopt, std::nullopt, watched), false);
        });
        rows.append(row);
    }
    auto *card = sectionCard(QStringLiteral("What I'll watch"), rows, nullptr);
    card->setObjectName(QStringLiteral("connectionSettingsWatch"));
    return card;
}

QWidget *ConnectionSettingsPage::buildDelivery()
{
    auto *options = new QWidget;
    auto *optionRow = new QHBoxLayout(options);
    optionRow->setContentsMargins(0, 0, 0, 0);
    optionRow->setSpacing(AppTheme::space12);
    // Captures the surrounding locals by reference, which is fine only because it is called within
    // this function. The click handler outlives the function and so takes its own copy of the
    // mode.
    const auto addOption = [&](const QString &name, const QString &mode, const QString &title, const QString &text) {
        auto *option = new ConnectionModeOption(name, title, text, m_working->webhookMode == mode, options);
        connect(option, &QAbstractButton::clicked, this, [this, mode] {
            if (m_working)
                edit(m_working->copyWith(mode), true);
        });
        optionRow->addWidget(option, 1);
    };
    addOption(QStringLiteral("modeRealtime"), QStringLiteral("REALTIME"), QStringLiteral("Right away"),
              QStringLiteral("Ping me the moment something happens."));
    addOption(QStringLiteral("modeAggregated"), QStringLiteral("AGGREGATED"), QStringLiteral("In batches"),
              QStringLiteral("Roll them up and tell me on a schedule."));

    QList<QWidget *> rows{options};
    if (m_working->isAggregated()) {
        rows.append(new ElegantDivider);
        rows.append(textLabel(QStringLiteral("How long I batch them up"), AppTheme::labelMediumStrong(), false));
        rows.append(textLabel(QStringLiteral("I'll roll everything into one update each window. 1 to 1440 minutes."),
                              AppTheme::bodySmall(), true));
        auto *fieldRow = new QWidget;
        auto *fieldLayout = new QHBoxLayout(fieldRow);
        fieldLayout->setContentsMargins(0, 0, 0, 0);
        fieldLayout->setSpacing(AppTheme::space8);
        // Filled from the kept text and not from the stream, so a half-typed or rejected entry
        // comes back after a rebuild.
        auto *field = new QLineEdit(m_windowText, fieldRow);
        field->setObjectName(QStringLiteral("batchWindowField"));
        field->setAccessibleName(QStringLiteral("How long I batch them up, in minutes"));
        // Admits digits only, and also an empty field. The range isn't checked here but in
        // typedWindow(), so an entry such as "2000" can still be finished and is then ignored.
        field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
        field->setFixedWidth(kWindowFieldWidth);
        // The typed number counts once the edit is finished (Enter, or focus leaving the field):
        // "2000" typed key by key never passes through 200 on its way.
        connect(field, &QLineEdit::textEdited, this, [this](const QString &text) {
            m_windowText = text;
            updateSaveButton();
        });
        // The guarded pointer covers the case where the field is already gone; the last typed text
        // is then used in its place.
        connect(field, &QLineEdit::editingFinished, this,
                [this, field = QPointer<QLineEdit>(field)] { windowEdited(field ? field->text() : m_windowText); });
        fieldLayout->addWidget(field);
        fieldLayout->addWidget(textLabel(QStringLiteral("minutes"), AppTheme::labelMedium(), true, fieldRow));
        fieldLayout->addStretch(1);
        rows.append(fieldRow);
    }
    auto *card = sectionCard(QStringLiteral("When I tell you"), rows, nullptr);
    card->setObjectName(QStringLiteral("connectionSettingsDelivery"));
    return card;
}

// The picker is built with an empty callback and gets the real one afterwards, because the
// callback needs a pointer to the picker itself.
QWidget *ConnectionSettingsPage::buildCadence()
{
    auto *picker = new ManualCadencePicker(m_working->cadenceMinutes, {});
    // The picker shows what the page holds: each reported cadence comes back in.
    QPointer<ManualCadencePicker> held(picker);
    // Stores the new cadence first, then hands the stored value back to the picker. The guarded
    // pointer is checked because the callback holds no ownership of the picker.
    picker->setOnChanged([this, held](int minutes) {
        if (!m_working)
            return;
        edit(m_working->copyWith(std::nullopt, std::nullopt, minutes), false);
        if (held)
            held->setMinutes(m_working->cadenceMinutes);
    });
    auto *card = sectionCard(QStringLiteral("How often I check in"),
                             {textLabel(QStringLiteral("I'll go look at this every so often and tell you what's new. "
                                                       "Pick a preset or set your own."),
                                        AppTheme::bodySmall(), true),
                              picker},
                             nullptr);
    card->setObjectName(QStringLiteral("connectionSettingsCadence"));
    return card;
}

// Creates the button blank and the ring hidden. Call it only as part of rebuild(), which finishes
// with updateSaveButton() to supply the label and the enabled state.
QWidget *ConnectionSettingsPage::buildSaveRow()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, AppTheme::space8, 0, 0);
    layout->addStretch(1);
    m_saveButton = new PrimaryButton(
        QString(), [this] { save(); }, row);
    m_saveButton->setObjectName(QStringLiteral("connectionSettingsSave"));
    m_saveButton->setMinimumWidth(160);
    auto *ring = new ConnectionProgressRing(m_saveButton);
    // updateSaveButton() finds the ring by this name, so the two strings have to match or the ring
    // never shows.
    ring->setObjectName(QStringLiteral("saveProgress"));
    ring->hide();
    layout->addWidget(m_saveButton);
    return row;
}

} // namespace solmek
