/*
 * Shows a drafted message from a JSON payload, with the question that may have to be settled
 * first, links to the decisions behind it and the buttons that answer it. The constructor builds
 * every card once, and the payload does not change after that. Two values do change, the chosen
 * option and the busy flag. choose() and setBusy() write them and then call refresh(), which
 * brings the pills and buttons into line. Approval hands the chosen option to the callback, while
 * a link goes to the router instead.
 */
#include "features/pending_actions/decision_draft_detail.h"

#include "features/chat/api.h"
#include "features/pending_actions/pending_action_blocks.h"
#include "features/pending_actions/pending_action_style.h"
#include "features/pending_actions/pending_action_view_parts.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_card.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_section_label.h"
#include "kit/painted_glyph.h"
#include "kit/selectable_button_accessible.h"
#include "kit/text_capitals.h"
#include "kit/text_color.h"
#include "kit/wrap_row_layout.h"
#include "platform/router/url_router.h"
#include "theme/glyphs.h"
#include "utils/link_classifier.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace B = PendingActionBlocks;
namespace P = PendingActionViewParts;

namespace {

// Anything that is not an array reads as an empty list, and entries that are not strings are
// dropped: ["a", 3, null, "b"] gives "a" and "b". Order, duplicates and empty strings are kept.
QStringList textEntries(const QJsonValue &value)
{
    QStringList out;
    for (const QJsonValue &entry : value.toArray()) {
        if (entry.isString())
            out.append(entry.toString());
    }
    return out;
}

// A row that opens one decision: its glyph, "Decision " and the short id, a chevron.
class DecisionLinkRow : public KitButton {
public:
    DecisionLinkRow(const QString &label, QWidget *parent = nullptr) : KitButton(parent)
    {
        // paintEvent() does not draw this text; the child label below shows it. It stays on the
        // button as the button's own text.
        setText(label);
        auto *l = new QHBoxLayout(this);
        l->setContentsMargins(AppTheme::space8, AppTheme::space8, AppTheme::space8, AppTheme::space8);
        l->setSpacing(AppTheme::space8);
        const QColor ink = AppTheme::txtSecondary(parent);
        for (char32_t glyph : {Glyph::eye}) {
            auto *g = new PaintedGlyph(glyph, PendingActionStyle::platformGlyph, ink, this);
            DecorativeGlyph::mark(g);
            // The glyph, the label and the chevron cover much of the row. Letting the mouse
            // through them makes a click anywhere land on the row itself, which is what emits
            // clicked().
            g->setAttribute(Qt::WA_TransparentForMouseEvents);
            l->addWidget(g);
        }
        QWidget *name = B::textLabel(label, false, false, this);
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->addWidget(name, 1);
        auto *chevron = new PaintedGlyph(Glyph::chevronRight, PendingActionStyle::platformGlyph, ink, this);
        DecorativeGlyph::mark(chevron);
        chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->addWidget(chevron);
    }
    // The content lives in child widgets, so the size has to come from the layout that holds them.
    QSize sizeHint() const override { return layout()->sizeHint(); }

protected:
    // Only the hover overlay is painted here; the children draw themselves on top of it.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        paintHoverOverlay(p, AppTheme::radiusSmall);
    }
};

} // namespace

// ---- the option pill ----

AmbiguityChoiceButton::AmbiguityChoiceButton(const QString &label, bool selected, std::function<void()> onTap,
                                             QWidget *parent)
    : KitButton(parent)
{
    SelectableButtonAccessible::mark(this);
    setObjectName(QStringLiteral("decisionDraftOption"));
    setText(label);
    setSelected(selected);
    // A pill without a callback is shown disabled and is not connected. refresh() later sets the
    // enabled state from the busy flag alone, for the pills listed in m_options.
    setEnabled(bool(onTap));
    if (onTap)
        connect(this, &QAbstractButton::clicked, this, [onTap] { onTap(); });
}

// Keeps three things together: the flag that paintEvent() reads, the state told to assistive
// technology, and the repaint. Change the selection through here and not through the member.
void AmbiguityChoiceButton::setSelected(bool selected)
{
    m_selected = selected;
    SelectableButtonAccessible::setSelected(this, selected);
    update();
}

// Measures with the same caption font that paintEvent() draws with; if the two differed, the
// centred label could be clipped. The padding is space16 on the left and right and space8 above
// and below.
QSize AmbiguityChoiceButton::sizeHint() const
{
    const QFontMetrics fm(PendingActionStyle::forWidget(this).caption.font());
    return {fm.horizontalAdvance(text()) + 2 * AppTheme::space16, fm.height() + 2 * AppTheme::space8};
}

void AmbiguityChoiceButton::paintEvent(QPaintEvent *)
{
    const PendingActionStyle style = PendingActionStyle::forWidget(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen one pixel wide is centred on its path, so the box is drawn in by half a pixel. In a
    // pill 80 wide the outline runs from 0.5 to 79.5 and fills the outer pixels exactly, where an
    // edge at 0 would lose half the line.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal r = PendingActionStyle::optionPillRadius;
    p.setPen(QPen(m_selected ? style.selectedInk : AppTheme::dividerClr(this), 1));
    p.setBrush(m_selected ? style.selectedInk : AppTheme::bgCard(this));
    // Set before the first drawing call, so that outline, fill, overlay and text fade together.
    if (!isEnabled())
        p.setOpacity(0.5);
    p.drawRoundedRect(box, r, r);
    paintHoverOverlay(p, r);
    p.setFont(style.caption.font());
    p.setPen(m_selected ? style.onSelectedInk : AppTheme::txtPrimary(this));
    p.drawText(rect(), Qt::AlignCenter, text());
}

// ---- the view ----

DecisionDraftDetail::DecisionDraftDetail(QJsonObject payload, bool busy, bool showActions, OnApprove onApprove,
                                         std::function<void()> onDecline, std::function<void()> onRefine,
                                         std::optional<QString> chosenOption, QWidget *parent)
    : QWidget(parent),
      m_payload(std::move(payload)),
      m_busy(busy),
      m_showActions(showActions),
      m_onApprove(std::move(onApprove)),
      m_onDecline(std::move(onDecline)),
      m_onRefine(std::move(onRefine)),
      m_chosenOption(std::move(chosenOption))
{
    setObjectName(QStringLiteral("decisionDraftDetail"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(PendingActionStyle::gap);

    QList<QWidget *> draft;
    QList<QWidget *> chips;
    // channel() and artifactKind() are trimmed, so a value of spaces alone makes no chip. With
    // neither chip the whole flow is left out and the card starts at its heading.
    if (!channel().isEmpty())
        chips.append(paintInCapitals(new ElegantToneChip(channel(), ElegantTone::neutral)));
    if (!artifactKind().isEmpty())
        chips.append(new ElegantToneChip(artifactKind(), ElegantTone::neutral));
    if (!chips.isEmpty())
        draft.append(P::chipFlow(chips));
    draft.append(P::heading(QStringLiteral("Draft ready for your review")));
    draft.append(new ElegantSectionLabel(QStringLiteral("How I would respond")));
    // refresh() makes the same test, so whenever this placeholder is showing, Approve has no
    // action.
    if (draftBody().isEmpty()) {
        draft.append(P::placeholderText(QStringLiteral("(no draft body)")));
    } else {
        auto *markdown = new UnifiedMarkdownWidget(draftBody(), MarkdownWidgetVariant::conversation);
        markdown->setObjectName(QStringLiteral("decisionDraftBody"));
        draft.append(markdown);
    }
    layout->addWidget(P::elegantCard(draft));

    if (ambiguity() && !ambiguityQuestion().isEmpty()) {
        // The cast is unchecked and relies on P::elegantCard() creating an ElegantCard; it is
        // needed to reach setAccentColor(). Building the options here also fills m_options.
        auto *question =
            static_cast<ElegantCard *>(P::elegantCard({new ElegantSectionLabel(QStringLiteral("A quick check first")),
                                                       B::textLabel(ambiguityQuestion()), buildAmbiguityOptions()}));
        question->setAccentColor(PendingActionStyle::forWidget(this).selectedInk);
        question->setObjectName(QStringLiteral("decisionDraftQuestion"));
        layout->addWidget(question);
    }
    if (primaryDecisionId() || !contributingDecisionIds().isEmpty())
        layout->addWidget(P::elegantCard(
            {new ElegantSectionLabel(QStringLiteral("Decisions behind this draft")), buildDecisionLinks()}));
    // Without actions the three button pointers stay null, and refresh() skips them.
    if (m_showActions)
        layout->addWidget(buildActionRow());
    // Has to come last: the buttons are created without callbacks and get them only here, and the
    // pills must already be in m_options.
    refresh();
}

QString DecisionDraftDetail::draftBody() const { return B::textOf(m_payload.value(QStringLiteral("draftBody"))); }
QString DecisionDraftDetail::channel() const { return B::textOf(m_payload.value(QStringLiteral("channel"))).trimmed(); }
QString DecisionDraftDetail::artifactKind() const
{
    return B::textOf(m_payload.value(QStringLiteral("artifactKind"))).trimmed();
}

// Trimming serves only to tell whether the id is blank. The id itself is returned untouched, so "
// d1 " keeps its spaces in the label and in the route.
std::optional<QString> DecisionDraftDetail::primaryDecisionId() const
{
    const QString id = B::textOf(m_payload.value(QStringLiteral("decisionId")));
    if (id.trimmed().isEmpty())
        return std::nullopt;
    return id;
}

QStringList DecisionDraftDetail::contributingDecisionIds() const
{
    return textEntries(m_payload.value(QStringLiteral("contributingDecisionIds")));
}

// Only a JSON object counts as an open question. A missing key, null, a string or an array gives
// no value, and ambiguityResolved() then lets the approval through.
std::optional<QJsonObject> DecisionDraftDetail::ambiguity() const
{
    const QJsonValue v = m_payload.value(QStringLiteral("ambiguity"));
    if (!v.isObject())
        return std::nullopt;
    return v.toObject();
}

QString DecisionDraftDetail::ambiguityQuestion() const
{
    const std::optional<QJsonObject> a = ambiguity();
    return a ? B::textOf(a->value(QStringLiteral("question"))).trimmed() : QString();
}

QStringList DecisionDraftDetail::ambiguityOptions() const
{
    const std::optional<QJsonObject> a = ambiguity();
    return a ? textEntries(a->value(QStringLiteral("options"))) : QStringList();
}

// A draft with no question is settled from the start. Otherwise any chosen option settles it,
// including one handed to the constructor; it is not compared with the options in the payload.
bool DecisionDraftDetail::ambiguityResolved() const { return !ambiguity() || m_chosenOption.has_value(); }

// "abcdefgh" stays whole, and "abcdefghi" becomes "abcdefgh…". The result is for display only,
// since two ids may share their first eight characters; links keep the full id.
QString DecisionDraftDetail::shortId(const QString &id)
{
    if (id.size() <= 8)
        return id;
    return id.left(8) + QChar(0x2026);
}

// Call this once per view: it appends to m_options, which is never cleared. The list holds plain
// pointers, so the box must stay alive as long as refresh() can run.
QWidget *DecisionDraftDetail::buildAmbiguityOptions()
{
    const QStringList options = ambiguityOptions();
    if (options.isEmpty())
        return P::placeholderText(QStringLiteral("(no options provided)"));
    auto *box = new QWidget;
    auto *flow = new WrapRowLayout(box, AppTheme::space8, AppTheme::space8);
    for (const QString &option : options) {
        // The option is captured by value because the loop's reference is gone by the time of a
        // click. Comparing with m_chosenOption is false while nothing is chosen, so no pill starts
        // out filled.
        auto *button = new AmbiguityChoiceButton(
            option, m_chosenOption == option, [this, option] { choose(option); }, box);
        flow->addWidget(button);
        m_options.append(button);
    }
    return box;
}

// Puts the primary decision first and then the contributing ones in payload order, each id once. A
// primary "d1" with contributing "d2", "d1", "d2" gives two rows, d1 and d2.
QWidget *DecisionDraftDetail::buildDecisionLinks()
{
    QStringList ids;
    if (const std::optional<QString> primary = primaryDecisionId())
        ids.append(*primary);
    for (const QString &id : contributingDecisionIds()) {
        if (!ids.contains(id))
            ids.append(id);
    }
    QList<QWidget *> rows;
    for (const QString &id : std::as_const(ids)) {
        auto *row = new DecisionLinkRow(QStringLiteral("Decision ") + shortId(id));
        row->setObjectName(QStringLiteral("decisionDraftLink"));
        // The visible label is shortened, so the full id is given here for assistive technology.
        row->setAccessibleDescription(id);
        connect(row, &QAbstractButton::clicked, this, [this, id] { openDecision(id); });
        rows.append(row);
    }
    return P::stack(rows);
}

// Creates the buttons without callbacks and stores them in members. What each press does, and
// whether it does anything, is decided in refresh().
QWidget *DecisionDraftDetail::buildActionRow()
{
    auto *row = new QWidget;
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(AppTheme::space8);
    l->addStretch(1);
    auto *decline = new TextActionButton(QStringLiteral("Decline"));
    followTheme(decline, [decline] { decline->setContentColor(AppTheme::txtSecondary(decline)); });
    decline->setObjectName(QStringLiteral("decisionDraftDecline"));
    auto *refine = new TextActionButton(QStringLiteral("Refine"));
    refine->setObjectName(QStringLiteral("decisionDraftRefine"));
    auto *approve = new PrimaryButton(QStringLiteral("Approve"));
    approve->setObjectName(QStringLiteral("decisionDraftApprove"));
    l->addWidget(decline);
    l->addWidget(refine);
    l->addWidget(approve);
    m_decline = decline;
    m_refine = refine;
    m_approve = approve;
    return row;
}

// A choice can be replaced but not taken back: tapping the filled pill chooses the same option
// again. While busy the choice is frozen, so the option on show stays the one that was there when
// the work began.
void DecisionDraftDetail::choose(const QString &option)
{
    if (m_busy)
        return;
    m_chosenOption = option;
    refresh();
}

void DecisionDraftDetail::setBusy(bool busy)
{
    m_busy = busy;
    refresh();
}

// Derives the state of the pills and buttons from m_busy, m_chosenOption and the payload. It can
// run any number of times with the same outcome; call it after every change to the first two.
void DecisionDraftDetail::refresh()
{
    for (AmbiguityChoiceButton *button : std::as_const(m_options)) {
        // Pills are matched by their text, so the label must remain exactly the option string that
        // choose() stores.
        button->setSelected(m_chosenOption == button->text());
        button->setEnabled(!m_busy);
    }
    // An empty function takes the action away while busy, and the stored callback is put back once
    // the work is over.
    if (m_decline)
        m_decline->setOnPressed(m_busy ? std::function<void()>() : m_onDecline);
    if (m_refine)
        m_refine->setOnPressed(m_busy ? std::function<void()>() : m_onRefine);
    if (m_approve) {
        // Approval needs three things at once: no work under way, a settled question and a draft
        // that is not empty. With a question open and nothing chosen the button has no action; the
        // first call to choose() gives it one.
        const bool can = !m_busy && ambiguityResolved() && !draftBody().isEmpty();
        // The lambda captures the view and reads m_chosenOption when pressed, so it passes on the
        // latest choice. For a draft without a question that is normally no value.
        m_approve->setOnPressed(can ? std::function<void()>([this] { m_onApprove(m_chosenOption); })
                                    : std::function<void()>());
    }
}

void DecisionDraftDetail::openDecision(const QString &id)
{
    // The id stands as one encoded segment; one that cannot opens nothing.
    const std::optional<QString> segment = entityIdPathSegment(id);
    // The router is looked up from this widget at the time of the click, not stored. Where none is
    // found, the click does nothing.
    UrlRouter *router = UrlRouter::of(this);
    if (segment && router)
        router->push(QStringLiteral("/decisions/") + *segment);
}

} // namespace solmek
