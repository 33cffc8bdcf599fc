/*
 * Runs the onboarding step that lists the accounts still missing for the chosen outcomes and lets
 * the user connect each one, ask for help with it or skip. Loading reads the gaps from the walker
 * state and the connections from the OAuth service, then stores both in members. Handlers change
 * those members and call rebuild(), which draws the whole body again from them, so a state change
 * stays invisible until rebuild() runs. The handlers are coroutines started detached; after an
 * await they check that the page still exists before touching it. Committing the step hands
 * control back to the walker route.
 */
#include "features/connections/onboarding_conditional_connect_page.h"

#include "features/connections/onboarding_connect_style.h"
#include "features/onboarding/api.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_dialogs.h"
#include "kit/elided_text.h"
#include "kit/progress_indicator.h"
#include "models/json_record_error.h"
#include "platform/app_lifecycle.h"
#include "services/auth/oauth_connection_service.h"
#include "shell/onboarding_chrome_shell.h"
#include "theme/glyphs.h"
#include "utils/focus_utils.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QVBoxLayout>

#include <exception>

namespace solmek {

namespace {

using Style = OnboardingConnectStyle;
using namespace onboarding_connect;

const QString kTag = QStringLiteral("OnboardingConditionalConnectPage");
const QString kWalker = QStringLiteral("/onboarding/walker");
const QString kConnectFailed = QStringLiteral("Couldn't connect. Try again.");
constexpr int kNeededForShown = 2;

// A missing category and an unknown one both end at the briefcase, so a new category from the
// server still gets an icon.
char32_t iconForCategory(const std::optional<QString> &category)
{
    const QString c = category.value_or(QString());
    if (c == QLatin1String("erp"))
        return Glyph::calculator;
    if (c == QLatin1String("crm"))
        return Glyph::users;
    if (c == QLatin1String("pos"))
        return Glyph::receipt;
    if (c == QLatin1String("camera_iot"))
        return Glyph::camera;
    return Glyph::briefcase;
}

// Rethrows the stored exception to reach its type: a std::exception gives its own message, capped
// for display, and anything else gives the generic text. The pointer must not be null, since
// rethrowing a null one is undefined.
QString failureText(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        return capped(QString::fromUtf8(e.what()));
    } catch (...) {
    }
    return QStringLiteral("Unknown error");
}

} // namespace

OnboardingConditionalConnectPage::OnboardingConditionalConnectPage(QWidget *parent) : QWidget(parent), m_api(this)
{
    setObjectName(QStringLiteral("onboardingConditionalConnectPage"));
    m_body = new OnboardingPageBody;
    OnboardingChromeShell::Inputs inputs;
    inputs.child = m_body;
    inputs.progressStrip = new OnboardingProgressStrip(m_api);
    inputs.showBack = false;
    inputs.showSkip = true;
    m_shell = new OnboardingChromeShell(std::move(inputs), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_shell);
    setLifecycle(nullptr);
    // Draws the loading skeleton before the first request starts. It needs m_body, so it has to
    // come after the body is created.
    rebuild();
    runDetached(bootstrap(), this, kTag);
}

OnboardingConditionalConnectPage::~OnboardingConditionalConnectPage() = default;

void OnboardingConditionalConnectPage::setLifecycle(AppLifecycle *lifecycle) { m_lifecycle.use(lifecycle); }

void OnboardingConditionalConnectPage::onLifecycle(AppLifecycleState state)
{
    // An account connected while the app was in the background shows up on return without a reload
    // of the gaps.
    if (state == AppLifecycleState::resumed)
        runDetached(refreshConnections(), this, kTag);
}

// Turns an identifier into a label: "lead_follow-up" becomes "lead follow up" and then "Lead
// follow up". Only the first letter is raised, and the rest keeps its case.
QString OnboardingConditionalConnectPage::humanize(const QString &type)
{
    if (type.isEmpty())
        return type;
    QString out = type;
    out.replace(QLatin1Char('-'), QLatin1Char(' ')).replace(QLatin1Char('_'), QLatin1Char(' '));
    return out.left(1).toUpper() + out.mid(1);
}

QMap<QString, bool> OnboardingConditionalConnectPage::mapConnections(const QList<OAuthConnection> &connections)
{
    QMap<QString, bool> map;
    // If a provider occurs twice, the later entry wins. A provider missing from the list is absent
    // from the map and reads as not connected through value(provider, false).
    for (const OAuthConnection &c : connections)
        map.insert(c.provider, c.connected);
    return map;
}

// Collects the groups in which at least one one-click gap is connected. Gaps sharing a group are
// alternatives: with "a" and "b" both in group "g", connecting "a" puts "g" in the set and so
// satisfies "b" too. It is worked out from m_connected on each call, so there is no cached set to
// keep in step.
QSet<QString> OnboardingConditionalConnectPage::satisfiedSatisfyGroups() const
{
    QSet<QString> groups;
    for (const ConditionalConnectionGap &g : m_gaps) {
        if (!g.isAssisted() && g.satisfyGroup && m_connected.value(g.provider, false))
            groups.insert(*g.satisfyGroup);
    }
    return groups;
}

bool OnboardingConditionalConnectPage::isSatisfied(const ConditionalConnectionGap &gap) const
{
    // An assisted gap never blocks Continue, even before help has been requested, because the user
    // has no way to complete it here.
    if (gap.isAssisted())
        return true;
    if (!gap.satisfyGroup)
        return m_connected.value(gap.provider, false);
    return satisfiedSatisfyGroups().contains(*gap.satisfyGroup);
}

bool OnboardingConditionalConnectPage::allGapsSatisfied() const
{
    // Without this the loop would report an empty list as satisfied. A page with no gaps leaves
    // through commitEmpty() instead of the Continue button.
    if (m_gaps.isEmpty())
        return false;
    for (const ConditionalConnectionGap &g : m_gaps) {
        if (!isSatisfied(g))
            return false;
    }
    return true;
}

bool OnboardingConditionalConnectPage::categoryRequested(const ConditionalConnectionGap &gap) const
{
    // Combines what the server reported with requests sent from this page. A gap without a
    // category is looked up under the empty string, the same key buildTile() hands to
    // handleAssistedRequest().
    return gap.requested || m_requested.contains(gap.category.value_or(QString()));
}

// Loads the step, both at first and on retry from the error view. The members for gaps,
// connections and requests are replaced together after both reads, so rebuild() never draws new
// gaps against old connections.
QCoro::Task<void> OnboardingConditionalConnectPage::bootstrap()
{
    // The page can be destroyed while a request is pending. The guard turns null then, and each
    // resumption has to test it before using any member.
    QPointer<OnboardingConditionalConnectPage> self(this);
    m_loading = true;
    m_error.reset();
    rebuild();
    std::exception_ptr failure;
    QList<ConditionalConnectionGap> gaps;
    try {
        auto read = m_api.getState();
        const WalkerState state = co_await std::move(read);
        const QJsonObject config = state.currentSubstep ? state.currentSubstep->config : QJsonObject();
        const QJsonValue list = config.value(QLatin1String("gaps"));
        // A missing or null "gaps" counts as an empty list and leads to the empty commit. Any
        // other non-array is raised as an error, so that a malformed step shows the error view and
        // is not committed as if nothing were needed.
        if (!list.isUndefined() && !list.isNull() && !list.isArray())
            throw JsonRecordError(QStringLiteral("The step's \"gaps\" is not a list"));
        for (const QJsonValue &gap : list.toArray()) {
            // Entries that are not objects are skipped, so tile indexes count the accepted gaps
            // and not the positions in the server's list.
            if (gap.isObject())
                gaps.append(ConditionalConnectionGap::fromJson(gap.toObject()));
        }
    } catch (...) {
        // Only stored here; the failure is turned into text below, once the page is known to be
        // alive.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure) {
        m_error = failureText(failure);
        m_loading = false;
        rebuild();
        co_return;
    }
    auto fetch = OAuthConnectionService::fetchConnections();
    const QList<OAuthConnection> connections = co_await std::move(fetch);
    if (!self)
        co_return;
    QSet<QString> requested;
    for (const ConditionalConnectionGap &g : std::as_const(gaps)) {
        // Seeds the set with the categories the server already marks as requested, so two assisted
        // gaps of one category both show as requested even if only one carries the flag.
        if (g.isAssisted() && g.requested && g.category)
            requested.insert(*g.category);
    }
    m_gaps = gaps;
    m_connected = mapConnections(connections);
    m_requested = requested;
    m_loading = false;
    rebuild();
    // The skeleton stays up meanwhile, since rebuild() treats no gaps and no error like loading.
    if (m_gaps.isEmpty())
        runDetached(commitEmpty(), this, kTag);
}

QCoro::Task<void> OnboardingConditionalConnectPage::commitEmpty()
{
    QPointer<OnboardingConditionalConnectPage> self(this);
    try {
        auto commit = m_api.commitConditionalConnect({}, false);
        co_await std::move(commit);
    } catch (const std::exception &e) {
        // The walk moves on either way: the server tells the walker where to go next.
        qDebug().noquote() << QStringLiteral("[OnboardingConditionalConnectPage] empty commit failed: ") +
                                  QString::fromUtf8(e.what());
    }
    // Reached after success and after a caught failure alike.
    if (self)
        RoleBasedNavigation::go(this, kWalker);
}

QCoro::Task<void> OnboardingConditionalConnectPage::refreshConnections()
{
    // While bootstrap() is running it fetches the connections itself, and a refresh would redraw a
    // page whose gaps are not loaded yet.
    if (m_loading)
        co_return;
    QPointer<OnboardingConditionalConnectPage> self(this);
    auto fetch = OAuthConnectionService::fetchConnections();
    const QList<OAuthConnection> connections = co_await std::move(fetch);
    if (!self)
        co_return;
    m_connected = mapConnections(connections);
    rebuild();
}

// The provider is taken by value so that the coroutine owns its copy across the awaits,
// independent of the button callback that started it.
QCoro::Task<void> OnboardingConditionalConnectPage::handleConnect(QString provider)
{
    // One connection at a time: m_connecting holds the provider in progress, and its tile shows
    // the spinner while the other buttons lose their callbacks.
    if (m_connecting)
        co_return;
    QPointer<OnboardingConditionalConnectPage> self(this);
    m_connecting = provider;
    rebuild();
    QMap<QString, QString> result;
    try {
        auto connect = OAuthConnectionService::connect(provider, std::nullopt, this);
        result = co_await std::move(connect);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        // Cleared before rebuild(), which would otherwise draw the spinner again.
        m_connecting.reset();
        rebuild();
        // A sign-in the user cancelled is not reported as a failure.
        if (!isCancel(QString::fromUtf8(e.what())))
            snack(kConnectFailed);
        co_return;
    }
    if (!self)
        co_return;
    // The connections are read again before the result is judged, so the tiles follow the server's
    // list even when the returned status is not "success". m_connecting stays set until then,
    // which keeps the other Connect buttons inactive during the refresh.
    auto refresh = refreshConnections();
    co_await std::move(refresh);
    if (!self)
        co_return;
    m_connecting.reset();
    rebuild();
    if (result.value(QStringLiteral("status")) != QLatin1String("success")) {
        const QString message = result.value(QStringLiteral("message"));
        snack(message.isEmpty() ? kConnectFailed : message);
    }
}

QCoro::Task<void> OnboardingConditionalConnectPage::handleAssistedRequest(QString category)
{
    if (m_requesting)
        co_return;
    QPointer<OnboardingConditionalConnectPage> self(this);
    ElegantConfirmOptions options;
    options.body = QStringLiteral("We'll send a request so a specialist can reach out and help you get this set up.");
    options.cancelLabel = QStringLiteral("Not now");
    auto ask =
        showElegantConfirm(this, QStringLiteral("Get help connecting"), QStringLiteral("Yes, send for me"), options);
    const std::optional<bool> confirmed = co_await std::move(ask);
    // Closing the dialog without an answer gives an empty optional, which differs from true just
    // as a refusal does. m_requesting is tested again because another request may have begun while
    // the dialog was open.
    if (confirmed != true || !self || m_requesting)
        co_return;
    m_requesting = category;
    rebuild();
    try {
        auto request = m_api.requestAssistedConnect(category);
        co_await std::move(request);
    } catch (const std::exception &) {
        if (!self)
            co_return;
        m_requesting.reset();
        rebuild();
        snack(QStringLiteral("Couldn't send the request. Try again."));
        co_return;
    }
    if (!self)
        co_return;
    // Recorded in the set before the redraw, so the tile goes straight from "Sending" to "On it"
    // without offering the button again.
    m_requested.insert(category);
    m_requesting.reset();
    rebuild();
}

QCoro::Task<void> OnboardingConditionalConnectPage::commit(bool skipped)
{
    // Skipping passes without the gaps being satisfied; continuing needs them all. The check is
    // repeated here, so it does not depend on the button having been drawn inactive.
    if (m_submitting || (!skipped && !allGapsSatisfied()))
        co_return;
    QPointer<OnboardingConditionalConnectPage> self(this);
    QStringList selected;
    // Sends the one-click providers that are really connected. With "a" connected, "b" covered by
    // the same group and "c" assisted, the list is just "a". A skip sends the connected ones as
    // well.
    for (const ConditionalConnectionGap &g : std::as_const(m_gaps)) {
        if (!g.isAssisted() && m_connected.value(g.provider, false))
            selected.append(g.provider);
    }
    m_submitting = true;
    rebuild();
    try {
        auto call = m_api.commitConditionalConnect(selected, skipped);
        co_await std::move(call);
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        // Reset only on failure, to make the buttons usable again. After success the flag stays
        // set, so the step cannot be committed twice while the navigation takes place.
        m_submitting = false;
        m_error = capped(QString::fromUtf8(e.what()));
        rebuild();
        co_return;
    }
    if (self)
        RoleBasedNavigation::go(this, kWalker);
}

void OnboardingConditionalConnectPage::rebuild()
{
    // Must be created before the old content is cleared, and it lives until the new content is in
    // place.
    const FocusKeeper focus(this, m_body->content());
    // Emptied along with the body, so tile() does not return a widget that has been taken off the
    // page.
    m_tiles.clear();
    m_body->clear();
    QVBoxLayout *column = m_body->column();
    // The order of the cases matters: loading wins over an old error, and the full error view
    // appears only when there are no gaps to show. Once gaps are loaded the tiles stay, whatever
    // m_error holds.
    if (m_loading || (m_gaps.isEmpty() && !m_error)) {
        column->addWidget(new OnboardingSkeleton);
    } else if (m_error && m_gaps.isEmpty()) {
        column->addWidget(initErrorView(QStringLiteral("We couldn't pull up the accounts you still need to connect."),
                                        *m_error, [this] { runDetached(bootstrap(), this, kTag); }));
    } else {
        column->addWidget(heroHeader(QStringLiteral("One last thing: these unlock what you asked for"),
                                     QStringLiteral("The outcomes you picked rely on these accounts. Connect them now "
                                                    "and we can deliver everything you asked for end-to-end.")));
        for (int i = 0; i < m_gaps.size(); ++i)
            column->addWidget(buildTile(i, m_gaps.at(i)));
        column->addWidget(buildFooter());
    }
    column->addStretch(1);
}

QWidget *OnboardingConditionalConnectPage::buildTile(int index, const ConditionalConnectionGap &gap)
{
    auto *inner = new QWidget;
    auto *row = new QHBoxLayout(inner);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space12);
    QString title;
    if (gap.isAssisted()) {
        // The name falls back step by step: the server's display name, then a name made from the
        // category, then one made from the provider.
        title = gap.displayName.value_or(fallbackName(gap.category.value_or(gap.provider)));
        row->addWidget(new OnboardingProviderGlyph(OnboardingProviderChrome{{}, {}, {}, iconForCategory(gap.category)}),
                       0, Qt::AlignTop);
    } else {
        const std::optional<OnboardingProviderChrome> chrome = conditionalChrome(gap.provider);
        title = gap.displayName.value_or(chrome ? chrome->label : fallbackName(gap.provider));
        row->addWidget(new OnboardingProviderGlyph(chrome), 0, Qt::AlignTop);
    }
    title = capped(title);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(AppTheme::space4);
    auto *name = new ElidedText(title, AppTheme::labelLarge(), AppTheme::txtPrimary, 1);
    name->setObjectName(QStringLiteral("tileName"));
    name->setAccessibleName(title);
    texts->addWidget(name);
    if (!gap.rationale.isEmpty())
        texts->addWidget(plainLabel(capped(gap.rationale), true));
    if (!gap.achievementTypes.isEmpty()) {
        auto *chips = new QHBoxLayout;
        chips->setSpacing(AppTheme::space6);
        chips->addWidget(plainLabel(QStringLiteral("Needed for:"), true));
        // Shows the first two types and drops the rest without a count; mid() accepts shorter
        // lists, so a single type is fine.
        for (const QString &type : gap.achievementTypes.mid(0, kNeededForShown))
            chips->addWidget(new ElegantToneChip(capped(humanize(type)), ElegantTone::neutral));
        chips->addStretch(1);
        texts->addLayout(chips);
    }
    const bool requested = gap.isAssisted() && categoryRequested(gap);
    if (gap.isAssisted()) {
        texts->addWidget(plainLabel(
            requested ? QStringLiteral("A specialist will reach out within a day or two.")
                      : QStringLiteral("We don't have a one-click connection for this yet. Our team can set it up with "
                                       "you."),
            true));
    }
    row->addLayout(texts, 1);

    // Any connection or request in progress makes the buttons of all tiles inactive by giving them
    // an empty callback.
    const bool busy = m_connecting.has_value() || m_requesting.has_value();
    QString state;
    if (gap.isAssisted()) {
        const QString category = gap.category.value_or(QString());
        if (requested) {
            state = QStringLiteral("On it");
            row->addWidget(new OnboardingStatusPill(state, Style::connectedGreen(), false), 0, Qt::AlignVCenter);
        } else if (m_requesting && *m_requesting == category) {
            state = QStringLiteral("Sending");
            auto *ring = new CircularLoader;
            ring->setFixedSize(Style::spinnerSize, Style::spinnerSize);
            ring->setAccessibleName(QStringLiteral("Sending the request"));
            row->addWidget(ring, 0, Qt::AlignVCenter);
        } else {
            auto *button = new PrimaryButton(
                QStringLiteral("Request setup"), busy ? std::function<void()>() : [this, category] {
                    runDetached(handleAssistedRequest(category), this, kTag);
                });
            button->setObjectName(QStringLiteral("requestSetupButton"));
            button->setAccessibleDescription(title);
            row->addWidget(button, 0, Qt::AlignVCenter);
        }
    } else {
        const bool connected = m_connected.value(gap.provider, false);
        // The states are tested from strongest to weakest. A connected account says "Connected"
        // even when its group is satisfied, and "Covered" is left for the alternatives that were
        // not connected themselves.
        if (connected) {
            state = QStringLiteral("Connected");
            row->addWidget(new OnboardingStatusPill(state, Style::connectedGreen(), true), 0, Qt::AlignVCenter);
        } else if (gap.satisfyGroup && satisfiedSatisfyGroups().contains(*gap.satisfyGroup)) {
            state = QStringLiteral("Covered");
            row->addWidget(new OnboardingStatusPill(state, AppTheme::txtSecondary(this), false), 0, Qt::AlignVCenter);
        } else if (m_connecting && *m_connecting == gap.provider) {
            state = QStringLiteral("Connecting");
            auto *ring = new CircularLoader;
            ring->setFixedSize(Style::spinnerSize, Style::spinnerSize);
            ring->setAccessibleName(QStringLiteral("Connecting ") + title);
            row->addWidget(ring, 0, Qt::AlignVCenter);
        } else {
            const QString provider = gap.provider;
            auto *button = new PrimaryButton(
                QStringLiteral("Connect"), busy ? std::function<void()>() : [this, provider] {
                    runDetached(handleConnect(provider), this, kTag);
                });
            button->setObjectName(QStringLiteral("connectButton"));
            button->setAccessibleDescription(title);
            row->addWidget(button, 0, Qt::AlignVCenter);
        }
    }
    QWidget *frame = card(inner);
    frame->setObjectName(QStringLiteral("gapTile:") + QString::number(index));
    frame->setAccessibleName(title);
    // Gives assistive technology the state shown on the right of the tile; state is still empty
    // only when a button was drawn there.
    frame->setAccessibleDescription(state.isEmpty() ? QStringLiteral("Not connected") : state);
    m_tiles.insert(index, frame);
    return frame;
}

QWidget *OnboardingConditionalConnectPage::buildFooter()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("continueFooter"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, AppTheme::space8, 0, 0);
    column->setSpacing(AppTheme::space8);
    // Three looks follow from this: ready has an active Continue and no hint, blocked has an
    // inactive Continue with the hint, and submitting has "Saving..." with both buttons inactive
    // and no hint.
    const bool allowed = allGapsSatisfied() && !m_submitting;
    if (!allowed && !m_submitting) {
        QLabel *hint = plainLabel(QStringLiteral("Wire each account so we can deliver what you asked for. If now isn't "
                                                 "the moment, skip and we'll nudge you later."),
                                  true);
        hint->setObjectName(QStringLiteral("continueHint"));
        hint->setAlignment(Qt::AlignRight);
        column->addWidget(hint);
    }
    auto *row = new QHBoxLayout;
    row->setSpacing(AppTheme::space12);
    row->addStretch(1);
    auto *skip = new TextActionButton(
        QStringLiteral("Skip for now"),
        m_submitting ? std::function<void()>() : [this] { runDetached(commit(true), this, kTag); });
    skip->setObjectName(QStringLiteral("skipButton"));
    row->addWidget(skip);
    auto *next = new PrimaryButton(m_submitting ? QStringLiteral("Saving...") : QStringLiteral("Continue"),
                                   allowed ? std::function<void()>([this] { runDetached(commit(false), this, kTag); })
                                           : std::function<void()>());
    next->setObjectName(QStringLiteral("continueButton"));
    row->addWidget(next);
    column->addLayout(row);
    return box;
}

} // namespace solmek
