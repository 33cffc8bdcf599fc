/*
 * Draws the body of a "connect this first" interrupt and runs the connect that its tile starts.
 * The constructor lays out the widgets once; after that sync() rewrites the tile and the note from
 * two shared states: the controller state, with the payload and the connected flag, and the
 * HitlCardState, whose changed signal triggers it. A tap on the tile runs openConnectFlow(), which
 * tries an in-place connect first, then the payload's own address, then the accounts page.
 */
#include "features/chat/proposals/connection_prerequisite_card.h"

#include "config/env_config.h"
#include "features/chat/link_cards/link_tap.h"
#include "features/chat/proposals/hitl_card_state.h"
#include "features/chat/proposals/proposal_card_style.h"
#include "features/chat/proposals/proposal_kind.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_section_label.h"
#include "kit/elided_text.h"
#include "platform/ui_host.h"
#include "services/auth/oauth_connect_target.h"
#include "theme/app_fonts.h"
#include "utils/link_classifier.h"
#include "utils/run_detached.h"

#include <QHBoxLayout>
#include <QUrl>
#include <QVBoxLayout>

namespace solmek {

namespace {

const QString kAccounts = accountsPageLocation;

// A missing key and a value of another type, such as 5 or null, both give an empty string, so
// callers need a single isEmpty() test.
QString trimmedText(const QJsonObject &payload, const QString &key)
{
    const QJsonValue v = payload.value(key);
    return v.isString() ? v.toString().trimmed() : QString();
}

} // namespace

QString ConnectionPrerequisiteControllerState::provider() const
{
    return trimmedText(payload, QStringLiteral("provider"));
}

QString ConnectionPrerequisiteControllerState::reason() const { return trimmedText(payload, QStringLiteral("reason")); }

// An address of nothing but spaces counts as absent, so composeEditedPayload() leaves the key out
// and openConnectFlow() skips that step.
std::optional<QString> ConnectionPrerequisiteControllerState::oauthInitiateUrl() const
{
    const QString url = trimmedText(payload, QStringLiteral("oauthInitiateUrl"));
    return url.isEmpty() ? std::nullopt : std::optional<QString>(url);
}

// The provider goes in even when it is empty; the reason and the connected flag are left out.
OrderedJson ConnectionPrerequisiteControllerState::composeEditedPayload() const
{
    OrderedJson json = OrderedJson::object();
    json.insert(QStringLiteral("provider"), provider());
    if (const std::optional<QString> url = oauthInitiateUrl())
        json.insert(QStringLiteral("oauthInitiateUrl"), *url);
    return json;
}

// Looks the lowercased word up in the table, so "YouTube" and "youtube" give the same label. An
// unknown word is split at underscores and each piece gets a capital: "google_ads" becomes "Google
// Ads". An empty provider finds the QString() key, since null and empty strings compare equal, and
// reads "this vendor".
QString ConnectionPrerequisiteCard::providerLabel(const QString &provider)
{
    static const QHash<QString, QString> kLabels{
        {QStringLiteral("twitter"), QStringLiteral("Twitter")},
        {QStringLiteral("youtube"), QStringLiteral("YouTube")},
        {QStringLiteral("linkedin"), QStringLiteral("LinkedIn")},
        {QStringLiteral("reddit"), QStringLiteral("Reddit")},
        {QStringLiteral("instagram"), QStringLiteral("Instagram")},
        {QStringLiteral("facebook"), QStringLiteral("Facebook")},
        {QStringLiteral("meta_ads"), QStringLiteral("Meta Ads")},
        {QStringLiteral("news"), QStringLiteral("News")},
        {QStringLiteral("rtsp_camera"), QStringLiteral("RTSP camera")},
        {QStringLiteral("email"), QStringLiteral("Email")},
        {QStringLiteral("connection"), QStringLiteral("this account")},
        {QStringLiteral("manual_csv"), QStringLiteral("CSV upload")},
        {QStringLiteral("webhook_generic"), QStringLiteral("Webhook")},
        {QString(), QStringLiteral("this vendor")},
    };
    const auto it = kLabels.constFind(provider.toLower());
    if (it != kLabels.constEnd())
        return *it;
    QStringList pieces = provider.split(QLatin1Char('_'));
    for (QString &piece : pieces) {
        // "a__b" splits into "a", "" and "b"; at(0) on the empty piece would be out of range.
        if (!piece.isEmpty())
            piece[0] = piece.at(0).toUpper();
    }
    return clippedServerText(pieces.join(QLatin1Char(' ')));
}

ConnectionPrerequisiteCard::ConnectionPrerequisiteCard(std::shared_ptr<ConnectionPrerequisiteControllerState> state,
                                                       HitlCardState *card, QWidget *parent)
    : ElegantCard(parent), m_state(std::move(state)), m_card(card)
{
    setObjectName(QStringLiteral("connectionPrerequisiteCard"));
    // Without an approval card the tile still needs a connecting flag, so the card makes its own
    // state. m_card is a QPointer and owns nothing; m_ownCard is what keeps that object alive.
    if (!m_card) {
        m_ownCard = std::make_shared<HitlCardState>();
        m_card = m_ownCard.get();
    }
    const QString label = providerLabel(m_state->provider());
    QVBoxLayout *col = prerequisiteCardBody(this);
    QWidget *body = col->parentWidget();

    auto *header = new QHBoxLayout;
    header->setSpacing(AppTheme::space8);
    auto *chip = new ElegantToneChip(label, ElegantTone::info, true, body);
    chip->setAccessibleName(label);
    header->addWidget(chip, 0, Qt::AlignVCenter);
    // Texts created with `this` as parent move under the body once their layout belongs to it,
    // because Qt layouts reparent the widgets they manage.
    auto *lead = new ElidedText(QStringLiteral("I'd need to connect this first"), AppTheme::bodyMedium(),
                                &AppTheme::txtSecondary, 0, this);
    lead->setAccessibleName(lead->text());
    header->addWidget(lead, 1);
    col->addLayout(header);

    col->addWidget(new ElegantSectionLabel(QStringLiteral("What I need"), body));

    m_tile = new PrerequisiteConnectTile(QStringLiteral("connectionPrerequisiteTile"), body);
    col->addWidget(m_tile);

    m_note = new ElidedText(QString(), AppTheme::bodySmall(), &AppTheme::txtSecondary, 0, this);
    col->addWidget(m_note);

    // The "Why" section is built here or not at all; sync() does not touch it.
    if (const QString why = m_state->reason(); !why.isEmpty()) {
        col->addWidget(new ElegantSectionLabel(QStringLiteral("Why"), body));
        auto *reason = new ElidedText(clippedServerText(why), AppTheme::bodyMedium(), &AppTheme::txtSecondary, 0, this);
        reason->setObjectName(QStringLiteral("connectionPrerequisiteReason"));
        reason->setAccessibleName(reason->text());
        col->addWidget(reason);
    }
    connect(m_card, &HitlCardState::changed, this, &ConnectionPrerequisiteCard::sync);
    // Has to come last: sync() uses m_tile and m_note, and gives the tile its first text and its
    // tap handler.
    sync();
}

ElidedText *ConnectionPrerequisiteCard::tileText() const { return m_tile->text(); }

bool ConnectionPrerequisiteCard::isConnecting() const { return m_card && m_card->connecting(); }

void ConnectionPrerequisiteCard::sync()
{
    const QString label = providerLabel(m_state->provider());
    const bool connecting = isConnecting();
    const bool connected = m_state->connected;
    // Connected wins over connecting. For "youtube" the tile reads "Connect YouTube", then
    // "Connecting YouTube…", then "YouTube connected".
    const QString tile = connected    ? label + QStringLiteral(" connected")
                         : connecting ? QStringLiteral("Connecting ") + label + QStringLiteral("…")
                                      : QStringLiteral("Connect ") + label;
    // The tile keeps this callback, so it holds a guarded pointer instead of a bare `this`.
    QPointer<ConnectionPrerequisiteCard> self(this);
    m_tile->showState(tile, m_card, connected, [self] {
        if (self)
            runDetached(self->openConnectFlow(), self, QStringLiteral("ConnectionPrerequisiteCard"));
    });
    showConnectNote(m_note, label, connected);
}

QCoro::Task<void> ConnectionPrerequisiteCard::openConnectFlow()
{
    // The connecting flag is shared with the approval card's "Connect now", so a connect begun
    // there stops this one too.
    if (!m_card || m_card->connecting() || m_state->connected)
        co_return;
    const std::optional<OAuthConnectTarget> target = resolveOAuthConnectTarget(m_state->provider());
    if (target) {
        // The callback holds the controller state itself, so the result is recorded even if this
        // card is gone by then. The || makes success stick: a later failed attempt cannot clear
        // it. `connected` is a plain bool without a signal, which is why sync() is passed along as
        // well.
        auto connecting = connectInPlace(
            this, m_card, *target,
            [state = m_state](bool connected) { state->connected = state->connected || connected; },
            [this] { sync(); });
        co_await std::move(connecting);
        co_return;
    }
    // No in-place connect: a known in-app page, an address on the auth host, else the accounts page.
    LinkTapTargets &targets = LinkTapTargets::current();
    if (const std::optional<QString> url = m_state->oauthInitiateUrl()) {
        const OAuthInitiateDestination destination = oauthInitiateDestination(*url);
        // A route that the current targets do not know is not pushed; control falls through to the
        // accounts page.
        if (destination.kind == OAuthInitiateDestination::Kind::inAppRoute &&
            targets.knowsRoute(this, destination.location)) {
            targets.push(this, destination.location, {});
            co_return;
        }
        if (destination.kind == OAuthInitiateDestination::Kind::browser) {
            UiHost *host = UiHost::instance();
            // Ends the flow only if the browser really opened. Without a host, or when the call
            // returns false, the accounts page below is used.
            if (host && host->openExternalUrl(destination.url))
                co_return;
        }
    }
    targets.push(this, kAccounts, {});
}

// HITLInterruptCard finds a kind's body and answers through the registry, so this entry must exist
// before a card of this kind is built; otherwise that card shows its "unhandled payload kind"
// line.
void registerConnectionPrerequisiteKind(PayloadKindRegistry &registry)
{
    PrerequisiteKind<ConnectionPrerequisiteControllerState, ConnectionPrerequisiteCard>(
        {
            .kind = ChatPayloadKind::connectionPrerequisiteV1,
            .fallbackText = QStringLiteral("A connection setup is needed — but the prerequisite payload was empty."),
        })
        .registerInto(registry);
}

} // namespace solmek
