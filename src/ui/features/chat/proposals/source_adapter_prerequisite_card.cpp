/*
 * Asks the user for the source or account a task depends on before it can go on. The state reads
 * the payload, ranks its candidates and holds the choice and the connected flag; the card shows
 * one candidate as a plain tile, several as radio rows, and none as a tile that starts a
 * connection. Taps write to the state, which lives in the approval card's controller, so a rebuilt
 * card shows the same choice and Approve reads it from there. The connecting flag sits in the
 * approval card's state instead, and sync() turns both flags into the tile's text.
 */
#include "features/chat/proposals/source_adapter_prerequisite_card.h"

#include "config/env_config.h"
#include "features/chat/link_cards/link_tap.h"
#include "features/chat/proposals/card_proposal_style.h"
#include "features/chat/proposals/hitl_card_state.h"
#include "features/chat/proposals/proposal_card_style.h"
#include "features/chat/proposals/proposal_kind.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_section_label.h"
#include "kit/elided_text.h"
#include "kit/painted_glyph.h"
#include "kit/selectable_button_accessible.h"
#include "services/auth/oauth_connect_target.h"
#include "theme/app_fonts.h"
#include "utils/run_detached.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>

namespace solmek {

namespace {

QString trimmedText(const QJsonObject &payload, const QString &key)
{
    // A missing key, a null or a number reads as empty text, so callers need only one test for
    // "not given".
    const QJsonValue v = payload.value(key);
    return v.isString() ? v.toString().trimmed() : QString();
}

// A 16 px ring, with the accent dot inside while chosen.
class RadioDot : public QWidget {
public:
    RadioDot(bool selected, QWidget *parent) : QWidget(parent), m_selected(selected)
    {
        setFixedSize(CardProposalStyle::radioDot, CardProposalStyle::radioDot);
        // Clicks pass through the dot to the row button beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        DecorativeGlyph::mark(this);
    }
    void setSelected(bool on)
    {
        m_selected = on;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor accent = ProposalCardStyle::infoBlue();
        QPen ring(m_selected ? accent : withAlpha(AppTheme::bdrNeutral(this), 0.5), 1.5);
        p.setPen(ring);
        p.setBrush(Qt::NoBrush);
        // The inset is half the 1.5 px pen, which keeps the whole stroke inside the widget instead
        // of cutting it at the edge.
        p.drawEllipse(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75));
        if (m_selected) {
            const qreal inner = CardProposalStyle::radioDotInner;
            p.setPen(Qt::NoPen);
            p.setBrush(accent);
            p.drawEllipse(QRectF((width() - inner) / 2, (height() - inner) / 2, inner, inner));
        }
    }

private:
    bool m_selected;
};

} // namespace

SourceAdapterPrerequisiteControllerState::SourceAdapterPrerequisiteControllerState(const QJsonObject &payload)
    : payload(payload)
{
    // The best-ranked candidate is chosen from the start, so Approve without a tap sends its id.
    // With no usable candidate the choice stays unset.
    const QList<SourceAdapterCandidate> ranked = rankedCandidates();
    if (!ranked.isEmpty())
        selectedId = ranked.first().id;
}

QString SourceAdapterPrerequisiteControllerState::adapterKind() const
{
    return trimmedText(payload, QStringLiteral("adapterKind"));
}

QString SourceAdapterPrerequisiteControllerState::sourceIntent() const
{
    return trimmedText(payload, QStringLiteral("sourceIntent"));
}

QString SourceAdapterPrerequisiteControllerState::channelLabel() const
{
    return trimmedText(payload, QStringLiteral("channelLabel"));
}

// Letter case is ignored, so "Connection" counts too. The answer decides the card's lead sentence
// and whether a missing channel label is replaced by a kind name.
bool SourceAdapterPrerequisiteControllerState::isConnection() const { return adapterKind().toLower() == u"connection"; }

// Reads the payload afresh on each call and returns the same order each time, so the constructor's
// first choice is also the first row the card shows.
QList<SourceAdapterCandidate> SourceAdapterPrerequisiteControllerState::rankedCandidates() const
{
    QList<SourceAdapterCandidate> out;
    for (const QJsonValue &entry : payload.value(QStringLiteral("candidates")).toArray()) {
        if (!entry.isObject())
            continue;
        const QJsonObject o = entry.toObject();
        SourceAdapterCandidate candidate;
        candidate.id = o.value(QStringLiteral("id")).isString() ? o.value(QStringLiteral("id")).toString() : QString();
        candidate.label =
            o.value(QStringLiteral("label")).isString() ? o.value(QStringLiteral("label")).toString() : QString();
        // The confidence stays unset unless the payload gives a number. Sorting treats unset as 0,
        // but the card still tells the two apart when it places the "Best match" chip.
        if (const QJsonValue c = o.value(QStringLiteral("confidence")); c.isDouble())
            candidate.confidence = c.toDouble();
        // A candidate needs an id to be sent back and a label to be shown; one lacking either is
        // dropped.
        if (!candidate.id.isEmpty() && !candidate.label.isEmpty())
            out.append(candidate);
    }
    // Highest confidence first, with ties left in payload order: A 0.4, B unset, C 0.9, D 0.4
    // becomes C, A, D, B.
    std::stable_sort(out.begin(), out.end(), [](const SourceAdapterCandidate &a, const SourceAdapterCandidate &b) {
        return a.confidence.value_or(0) > b.confidence.value_or(0);
    });
    return out;
}

// Known kinds match in any letter case and get fixed names. Others are split at underscores and
// only the first letter of each piece is raised, so "web_feed" becomes "Web Feed" and "RSS_feed"
// becomes "RSS Feed".
QString SourceAdapterPrerequisiteControllerState::adapterKindLabel(const QString &kind)
{
    const QString lower = kind.toLower();
    if (lower == u"operator_csv")
        return QStringLiteral("CSV upload");
    if (lower == u"erp_query")
        return QStringLiteral("ERP query");
    if (lower == u"subject_metadata")
        return QStringLiteral("Subject metadata");
    if (lower.isEmpty())
        return QStringLiteral("Source");
    QStringList pieces = kind.split(QLatin1Char('_'));
    for (QString &piece : pieces) {
        // Two underscores in a row leave an empty piece, which has no first character to read.
        if (!piece.isEmpty())
            piece[0] = piece.at(0).toUpper();
    }
    return pieces.join(QLatin1Char(' '));
}

// The channel label comes first. A connection without one returns empty text on purpose for the
// callers, which then speak of an "account"; other kinds fall back to the kind's name, or "Source"
// when even that is missing.
QString SourceAdapterPrerequisiteControllerState::displayLabel() const
{
    if (const QString channel = channelLabel(); !channel.isEmpty())
        return channel;
    if (isConnection())
        return QString();
    return adapterKindLabel(adapterKind());
}

QString SourceAdapterPrerequisiteControllerState::whySentence() const
{
    const QString label = displayLabel();
    static const QRegularExpression trailing(QStringLiteral("[.!?]+$"));
    QString intent = sourceIntent().trimmed();
    intent.remove(trailing);
    intent = intent.toLower();
    if (!intent.isEmpty()) {
        const QString account = label.isEmpty() ? QStringLiteral("your account")
                                                : QStringLiteral("your ") + label + QStringLiteral(" account");
        return QStringLiteral("To ") + intent + QStringLiteral(", I need ") + account + QStringLiteral(" connected.");
    }
    return label.isEmpty() ? QStringLiteral("I need a connected account to do this.")
                           : QStringLiteral("I need your ") + label + QStringLiteral(" account connected to do this.");
}

// What Approve sends for this card; PrerequisiteKind calls it on the kept state, so no widget has
// to exist. Empty values are left out rather than sent as empty strings, and the candidate key is
// missing when nothing was chosen.
OrderedJson SourceAdapterPrerequisiteControllerState::composeEditedPayload() const
{
    OrderedJson json = OrderedJson::object();
    if (const QString kind = adapterKind(); !kind.isEmpty())
        json.insert(QStringLiteral("adapterKind"), kind);
    if (const QString intent = sourceIntent(); !intent.isEmpty())
        json.insert(QStringLiteral("sourceIntent"), intent);
    if (selectedId && !selectedId->isEmpty())
        json.insert(QStringLiteral("selectedCandidateId"), *selectedId);
    return json;
}

SourceCandidateRow::SourceCandidateRow(const SourceAdapterCandidate &candidate, bool selected, bool bestMatch,
                                       QWidget *parent)
    : KitButton(parent), m_id(candidate.id), m_selected(selected)
{
    // Together with the selected flag set below, this presents the button to assistive tools as a
    // radio button.
    SelectableButtonAccessible::mark(this, QAccessible::RadioButton);
    setObjectName(QStringLiteral("sourceCandidateRow"));
    const QString label = clippedServerText(candidate.label);
    setText(label);
    // The visible label is marked decorative, so the button's own name has to carry both the label
    // and the badge.
    setAccessibleName(bestMatch ? label + QStringLiteral(", Best match") : label);
    SelectableButtonAccessible::setSelected(this, selected);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(AppTheme::space12, AppTheme::space12, AppTheme::space12, AppTheme::space12);
    row->setSpacing(AppTheme::space8);
    m_dot = new RadioDot(selected, this);
    row->addWidget(m_dot, 0, Qt::AlignVCenter);
    m_label = new ElidedText(label, CardProposalStyle::candidateLabel(selected), &AppTheme::txtPrimary, 1, this);
    // Label, dot and chip all let the mouse through, so a click anywhere on the row reaches the
    // button.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    DecorativeGlyph::mark(m_label);
    row->addWidget(m_label, 1);
    if (bestMatch) {
        auto *chip = new ElegantToneChip(QStringLiteral("Best match"), ElegantTone::info, false, this);
        chip->setObjectName(QStringLiteral("sourceBestMatch"));
        chip->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(chip, 0, Qt::AlignVCenter);
    }
}

void SourceCandidateRow::setSelected(bool selected)
{
    // choose() calls this on each row, and the early return leaves rows whose state did not change
    // without a repaint.
    if (m_selected == selected)
        return;
    m_selected = selected;
    SelectableButtonAccessible::setSelected(this, selected);
    m_label->setTextStyle(CardProposalStyle::candidateLabel(selected));
    // The cast holds because the constructor puts a RadioDot in this member.
    static_cast<RadioDot *>(m_dot)->setSelected(selected);
    update();
}

// The size comes from the child widgets' layout, because the row paints no text of its own.
QSize SourceCandidateRow::sizeHint() const { return layout()->sizeHint(); }

void SourceCandidateRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor accent = ProposalCardStyle::infoBlue();
    // Half a pixel of inset centres the 1 px border on whole pixels and keeps it inside the row.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(m_selected ? withAlpha(accent, CardProposalStyle::candidateBorder)
                             : withAlpha(AppTheme::bdrNeutral(this), 0.3),
                  1));
    p.setBrush(m_selected ? withAlpha(accent, CardProposalStyle::candidateTint) : AppTheme::bgCard(this));
    p.drawRoundedRect(box, AppTheme::space8, AppTheme::space8);
    // Painted after the fill so that it tints it; the focus ring follows on the same outline and
    // covers the border.
    paintHoverOverlay(p, AppTheme::space8);
    if (showsFocusRing()) {
        p.setPen(QPen(AppTheme::accent(), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box, AppTheme::space8, AppTheme::space8);
    }
}

SourceAdapterPrerequisiteCard::SourceAdapterPrerequisiteCard(
    std::shared_ptr<SourceAdapterPrerequisiteControllerState> state, HitlCardState *card, QWidget *parent)
    : ElegantCard(parent), m_state(std::move(state)), m_card(card)
{
    setObjectName(QStringLiteral("sourceAdapterPrerequisiteCard"));
    // Without an approval card's state the card makes and owns one, so the connecting flag and its
    // change signal work the same way in both cases. A state passed in is shared with the caller.
    if (!m_card) {
        m_ownCard = std::make_shared<HitlCardState>();
        m_card = m_ownCard.get();
    }
    const QString label = m_state->displayLabel();
    const bool connection = m_state->isConnection();
    QVBoxLayout *col = prerequisiteCardBody(this);
    // The column's parent widget is the parent for the widgets made below.
    QWidget *body = col->parentWidget();

    auto *header = new QHBoxLayout;
    header->setSpacing(AppTheme::space8);
    // An empty label here means a connection without a channel label, which shows as "Account".
    const QString chipText = !label.isEmpty() ? clippedServerText(label)
                             : connection     ? QStringLiteral("Account")
                                              : QStringLiteral("Source");
    auto *chip = new ElegantToneChip(chipText, ElegantTone::info, true, body);
    chip->setObjectName(QStringLiteral("sourceKindChip"));
    header->addWidget(chip, 0, Qt::AlignTop);
    // Only a connection explains itself with the composed sentence; other kinds get a fixed line,
    // and the intent follows below in either case.
    const QString leadText =
        connection ? clippedServerText(m_state->whySentence()) : QStringLiteral("I need a source to feed this");
    auto *lead = new ElidedText(leadText, AppTheme::bodyMedium(), &AppTheme::txtSecondary, 0, body);
    lead->setObjectName(QStringLiteral("sourceLead"));
    lead->setAccessibleName(leadText);
    header->addWidget(lead, 1);
    col->addLayout(header);

    if (const QString intent = m_state->sourceIntent(); !intent.isEmpty()) {
        auto *line =
            new ElidedText(clippedServerText(intent), CardProposalStyle::intent(), &AppTheme::txtPrimary, 0, body);
        line->setObjectName(QStringLiteral("sourceIntent"));
        line->setAccessibleName(line->text());
        col->addWidget(line);
    }

    const QList<SourceAdapterCandidate> candidates = m_state->rankedCandidates();
    // A single candidate needs no choosing: the state's constructor has already selected it, so
    // the tile is not clickable and Approve sends its id.
    if (candidates.size() == 1) {
        auto *single = new ElegantCard(body);
        single->setObjectName(QStringLiteral("sourceSingleCandidate"));
        single->setAccentColor(ProposalCardStyle::infoBlue());
        single->setElevation(ElegantElevation::flat);
        auto *tileBody = new QWidget(single);
        auto *tileRow = new QHBoxLayout(tileBody);
        tileRow->setContentsMargins(0, 0, 0, 0);
        tileRow->setSpacing(AppTheme::space8);
        tileRow->addWidget(new PaintedGlyph(Glyph::check, 16, ProposalCardStyle::infoBlue(), tileBody), 0,
                           Qt::AlignVCenter);
        auto *text = new ElidedText(clippedServerText(candidates.first().label), ProposalCardStyle::tile(),
                                    &AppTheme::txtPrimary, 0, tileBody);
        text->setAccessibleName(text->text());
        tileRow->addWidget(text, 1);
        single->setPadding(QMargins(AppTheme::space12, AppTheme::space12, AppTheme::space12, AppTheme::space12));
        single->setChild(tileBody);
        col->addWidget(single);
    } else if (candidates.size() > 1) {
        col->addWidget(new ElegantSectionLabel(QStringLiteral("Which one?"), body));
        auto *list = new QVBoxLayout;
        list->setSpacing(AppTheme::space8);
        for (qsizetype i = 0; i < candidates.size(); ++i) {
            const SourceAdapterCandidate &candidate = candidates.at(i);
            // Selection is read from the state, not from the position, so a rebuilt card keeps an
            // earlier choice. The chip goes to the first row only if it has a confidence: 0.9 and
            // 0.4 mark the 0.9 row, while candidates without any scores get no chip.
            auto *row = new SourceCandidateRow(candidate, m_state->selectedId == candidate.id,
                                               i == 0 && candidate.confidence.has_value(), body);
            // The id is captured by value because `candidate` refers into a list that ends with
            // this constructor.
            connect(row, &QAbstractButton::clicked, this, [this, id = candidate.id] { choose(id); });
            m_rows.append(row);
            list->addWidget(row);
        }
        col->addLayout(list);
    } else {
        m_tile = new PrerequisiteConnectTile(QStringLiteral("sourceConnectTile"), body);
        col->addWidget(m_tile);
        m_note = new ElidedText(QString(), AppTheme::bodySmall(), &AppTheme::txtSecondary, 0, body);
        m_note->setObjectName(QStringLiteral("sourceConnectNote"));
        col->addWidget(m_note);
        // Only this branch shows connection progress, so only here does the card follow the
        // approval state. The direct call after it fills in the first text, before any change is
        // signalled.
        connect(m_card, &HitlCardState::changed, this, &SourceAdapterPrerequisiteCard::sync);
        sync();
    }
}

ElidedText *SourceAdapterPrerequisiteCard::tileText() const { return m_tile ? m_tile->text() : nullptr; }

void SourceAdapterPrerequisiteCard::choose(const QString &id)
{
    // The state is written first, as it is what Approve reads; the rows then follow it by
    // comparing ids.
    m_state->selectedId = id;
    for (SourceCandidateRow *row : std::as_const(m_rows))
        row->setSelected(row->candidateId() == id);
}

void SourceAdapterPrerequisiteCard::sync()
{
    // Cards with candidates have no tile, so there is nothing to update.
    if (!m_tile)
        return;
    const QString label = clippedServerText(m_state->displayLabel());
    const bool connecting = m_card && m_card->connecting();
    const bool connected = m_state->connected;
    QString tile;
    // Connected wins over connecting. With the label "Email" the tile goes from "Connect Email to
    // enable this" through "Connecting Email…" to "Email connected"; without a label it speaks of
    // an account.
    if (connected)
        tile = label.isEmpty() ? QStringLiteral("Account connected") : label + QStringLiteral(" connected");
    else if (connecting)
        tile = label.isEmpty() ? QStringLiteral("Connecting…")
                               : QStringLiteral("Connecting ") + label + QStringLiteral("…");
    else
        tile = label.isEmpty() ? QStringLiteral("Connect an account to enable this")
                               : QStringLiteral("Connect ") + label + QStringLiteral(" to enable this");
    // The tile keeps the callback for a later tap, so it holds a guarded pointer that turns null
    // once the card is deleted.
    QPointer<SourceAdapterPrerequisiteCard> self(this);
    m_tile->showState(tile, m_card, connected, [self] {
        if (self)
            runDetached(self->handleConnectTap(), self, QStringLiteral("SourceAdapterPrerequisiteCard"));
    });
    showConnectNote(m_note, label, connected);
}

QCoro::Task<void> SourceAdapterPrerequisiteCard::handleConnectTap()
{
    // A second tap while a connection is under way, or after it succeeded, does nothing.
    if (!m_card || m_card->connecting() || m_state->connected)
        co_return;
    const std::optional<OAuthConnectTarget> target = resolveOAuthConnectTarget(m_state->displayLabel());
    // When the label leads to no known connect target, the user is taken to the accounts page
    // instead, and the connected flag stays as it was.
    if (!target) {
        LinkTapTargets::current().push(this, accountsPageLocation, {});
        co_return;
    }
    // The result callback holds the state itself, not the card, so the outcome is kept where a
    // rebuilt card will find it. Combining with "or" means a later failed attempt cannot clear an
    // earlier success.
    auto connecting = connectInPlace(
        this, m_card, *target, [state = m_state](bool connected) { state->connected = state->connected || connected; },
        [this] { sync(); });
    co_await std::move(connecting);
}

void registerSourceAdapterPrerequisiteKind(PayloadKindRegistry &registry)
{
    // The card's constructor accepts a HitlCardState, so PrerequisiteKind passes it the approval
    // card's one and both share the connecting flag. The fallback line appears only when the
    // payload is not an object; an empty object still builds the card, with the connect tile.
    PrerequisiteKind<SourceAdapterPrerequisiteControllerState, SourceAdapterPrerequisiteCard>(
        {
            .kind = ChatPayloadKind::sourceAdapterPrerequisiteV1,
            .fallbackText =
                QStringLiteral("I wanted to discover a source but the payload looks empty — please try again."),
        })
        .registerInto(registry);
}

} // namespace solmek
