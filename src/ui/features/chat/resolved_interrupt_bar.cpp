/*
 * Shows a resolved chat interrupt as one collapsed line that opens onto its details. Static
 * helpers turn the message's loosely typed metadata into an outcome, a summary, a time text and a
 * follow-up for created records, and answer with an empty result when a field is missing or of the
 * wrong type. The constructor calls them once and builds the widgets from the answers, so a
 * changed message needs a new bar. After that the header button's checked state is the one record
 * of whether the bar is open, and its toggled signal shows or hides the details.
 */
#include "features/chat/resolved_interrupt_bar.h"

#include "features/chat/chat_card_style.h"
#include "kit/elided_text.h"
#include "kit/kit_button.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/role_based_navigation.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QPainter>
#include <QTimeZone>
#include <QVBoxLayout>

namespace solmek {

namespace {

constexpr int kMarkWidth = 20;
constexpr int kChevron = 14;
constexpr int kDetailsIndent = 48;
constexpr int kQuoteRule = 2;
// Counts towards the header's size hint; painting gives the title whatever width is really left.
constexpr int kMinTitleWidth = 120;

// Missing metadata and a missing key both come back as Undefined, so callers need one type check,
// such as isString() or isObject(), for either case.
QJsonValue metaValue(const Message &message, const QString &key)
{
    return message.metadata ? message.metadata->value(key) : QJsonValue(QJsonValue::Undefined);
}

// Gives an empty string for a value that is not a string. Where absent and empty must be told
// apart, test metaValue(...).isString() instead, as the constructor does.
QString metaText(const Message &message, const QString &key)
{
    const QJsonValue v = metaValue(message, key);
    return v.isString() ? v.toString() : QString();
}

// A value that is not an array gives an empty list. Items that are not strings are dropped, so
// positions can shift: ["A", 5, "B"] becomes A, B, with B at index 1.
QStringList textItems(const QJsonValue &value)
{
    QStringList out;
    for (const QJsonValue &item : value.toArray())
        if (item.isString())
            out.append(item.toString());
    return out;
}

// The collapsed line: mark, outcome, and the chevron that opens the details.
class BarHeader : public KitButton {
public:
    BarHeader(ResolvedInterruptBar::Outcome outcome, QWidget *parent) : KitButton(parent), m_outcome(std::move(outcome))
    {
        // Being checkable is what makes a click open the bar: the button flips its own state and
        // emits toggled, which the constructor wires to the details.
        setCheckable(true);
        setAccessibleName(m_outcome.title);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        const ChatCardStyle style = ChatCardStyle::forWidget(this);
        // The line is as tall as the larger of title text and chevron, plus the same padding above
        // and below, so a small title font cannot squeeze the chevron.
        const int line = qMax(style.resolvedTitle.pixelSize, kChevron) + 2 * AppTheme::space8;
        return {kMarkWidth + 2 * AppTheme::space12 + kMinTitleWidth, line};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ChatCardStyle style = ChatCardStyle::forWidget(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintHoverOverlay(p, AppTheme::radiusControl);
        QRect r = rect().adjusted(AppTheme::space12, AppTheme::space2, -AppTheme::space12, -AppTheme::space2);
        QFont markFont = style.resolvedMark.font();
        p.setFont(markFont);
        p.setPen(AppTheme::txtPrimary(this));
        p.drawText(QRect(r.left(), r.top(), kMarkWidth, r.height()), Qt::AlignVCenter | Qt::AlignLeft, m_outcome.mark);
        p.setFont(style.resolvedTitle.font());
        p.setPen(ResolvedInterruptBar::toneColor(m_outcome.tone, this));
        // The title gets what the mark, the chevron and the two gaps leave over. With gaps of 8
        // and r 300 wide that is 300 - 20 - 8 - 14 - 8 = 250 pixels; longer titles end in an
        // ellipsis rather than running under the chevron.
        const QRect titleRect(r.left() + kMarkWidth + AppTheme::space8, r.top(),
                              r.width() - kMarkWidth - AppTheme::space8 - kChevron - AppTheme::space8, r.height());
        p.drawText(titleRect, Qt::AlignVCenter | Qt::AlignLeft,
                   p.fontMetrics().elidedText(m_outcome.title, Qt::ElideRight, titleRect.width()));
        LucideIcon::paint(p, QRectF(r.right() - kChevron, r.top(), kChevron, r.height()),
                          isChecked() ? Glyph::chevronUp : Glyph::chevronDown, kChevron, AppTheme::txtTertiary(this));
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, QRectF(rect()), AppTheme::radiusControl, this);
    }

private:
    ResolvedInterruptBar::Outcome m_outcome;
};

// The link after a created record's name: label and arrow, going to the record's page.
class RecordLink : public KitButton {
public:
    RecordLink(QString label, QString path, QWidget *parent)
        : KitButton(parent), m_label(std::move(label)), m_path(std::move(path))
    {
        setAccessibleName(m_label);
        // Passing this as the context ends the connection with the link, so the lambda cannot run
        // on a destroyed object.
        connect(this, &QAbstractButton::clicked, this, [this] { RoleBasedNavigation::go(this, m_path); });
    }
    QSize sizeHint() const override
    {
        const QFontMetrics fm(ChatCardStyle::forWidget(this).resolvedLinkText.font());
        // Must leave room for what paintEvent draws: the label, the same space2 gap, then the
        // arrow, for which a square of the line's height is set aside.
        return {fm.horizontalAdvance(m_label) + AppTheme::space2 + fm.height(), fm.height()};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ChatCardStyle style = ChatCardStyle::forWidget(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(style.resolvedLinkText.font());
        // One colour serves both label and arrow, so they stay matched after toneText adjusts it
        // for the current background.
        const QColor color = AppTheme::toneText(style.resolvedLink, this);
        p.setPen(color);
        const int textWidth = p.fontMetrics().horizontalAdvance(m_label);
        p.drawText(QRect(0, 0, textWidth, height()), Qt::AlignVCenter | Qt::AlignLeft, m_label);
        LucideIcon::paint(p, QRectF(textWidth + AppTheme::space2, 0, style.resolvedLinkText.pixelSize, height()),
                          Glyph::arrowRight, style.resolvedLinkText.pixelSize, color);
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, QRectF(rect()), AppTheme::radiusSmall, this);
    }

private:
    QString m_label;
    QString m_path;
};

// The message's own text, set off by a thin rule on its leading edge.
class QuoteBlock : public QWidget {
public:
    QuoteBlock(const QString &text, QWidget *parent) : QWidget(parent)
    {
        auto *layout = new QHBoxLayout(this);
        // The left margin keeps the text clear of the rule painted below; both use kQuoteRule, so
        // widening the rule moves the text along with it.
        layout->setContentsMargins(kQuoteRule + AppTheme::space8 + AppTheme::space2, 0, 0, 0);
        layout->addWidget(
            new ElidedText(text, ChatCardStyle::forWidget(this).resolvedTime, &AppTheme::txtTertiary, 5, this));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(QRect(0, 0, kQuoteRule, height()), withAlpha(AppTheme::txtTertiary(this), 0.4));
    }
};

} // namespace

// Maps a resolution to title, mark and tone. No kind at all gives the neutral "Resolved", and so
// does a value outside the enum, through the return after the switch. The switch has no default,
// so compilers that check enum switches can point out a newly added kind.
ResolvedInterruptBar::Outcome ResolvedInterruptBar::outcomeFor(std::optional<ChatInterruptResolutionKind> kind)
{
    const QString done = QStringLiteral("\u2705");
    const QString clock = QStringLiteral("\u23F0");
    const QString pencil = QStringLiteral("\u270F\uFE0F");
    if (!kind)
        return {QStringLiteral("Resolved"), done, Tone::secondary};
    switch (*kind) {
    case ChatInterruptResolutionKind::answered: return {QStringLiteral("Answered"), done, Tone::positive};
    case ChatInterruptResolutionKind::skipped:
        return {QStringLiteral("Skipped"), QStringLiteral("\u23ED"), Tone::secondary};
    case ChatInterruptResolutionKind::approved: return {QStringLiteral("Approved"), done, Tone::positive};
    case ChatInterruptResolutionKind::declined:
        return {QStringLiteral("Declined"), QStringLiteral("\u274C"), Tone::negative};
    case ChatInterruptResolutionKind::refined: return {QStringLiteral("Refined"), pencil, Tone::secondary};
    case ChatInterruptResolutionKind::finalized: return {QStringLiteral("Finalized"), done, Tone::positive};
    case ChatInterruptResolutionKind::refining: return {QStringLiteral("Refining"), pencil, Tone::pending};
    case ChatInterruptResolutionKind::expired: return {QStringLiteral("Expired"), clock, Tone::secondary};
    case ChatInterruptResolutionKind::superseded: return {QStringLiteral("Overridden"), clock, Tone::secondary};
    case ChatInterruptResolutionKind::blocked:
        // This character lies beyond the 16-bit range and takes two QChars; fromUcs4 builds the
        // pair.
        return {QStringLiteral("Blocked"), QString::fromUcs4(U"\U0001F6AB"), Tone::secondary};
    }
    return {QStringLiteral("Resolved"), done, Tone::secondary};
}

// An explicit resolutionKind wins. Failing that, one known text in the resolution field is read as
// superseded; anything else gives nullopt, which outcomeFor shows as "Resolved".
std::optional<ChatInterruptResolutionKind> ResolvedInterruptBar::resolutionKindOf(const Message &message)
{
    if (const auto kind = fromWire<ChatInterruptResolutionKind>(metaValue(message, QStringLiteral("resolutionKind"))))
        return kind;
    if (metaText(message, QStringLiteral("resolution")) == QLatin1String("superseded_by_new_message"))
        return ChatInterruptResolutionKind::superseded;
    return std::nullopt;
}

QColor ResolvedInterruptBar::toneColor(Tone tone, const QWidget *context)
{
    const ChatCardStyle style = ChatCardStyle::forWidget(context);
    switch (tone) {
    case Tone::positive: return AppTheme::toneText(style.resolvedPositive, context);
    case Tone::negative: return AppTheme::toneText(style.resolvedNegative, context);
    case Tone::pending: return AppTheme::toneText(style.resolvedPending, context);
    // The secondary tone skips toneText and takes the theme's own secondary text colour, which is
    // also the fallback for an unknown tone.
    case Tone::secondary: break;
    }
    return AppTheme::txtSecondary(context);
}

// Gives a line for two cases: an answered question card, and a strategy draft sent back for
// refining with a note. It needs payload kind, resolution kind and an object payload together; if
// one is missing the result is nullopt and the constructor adds no line.
std::optional<QString> ResolvedInterruptBar::summaryLine(const Message &message)
{
    const auto kind = fromWire<ChatPayloadKind>(metaValue(message, QStringLiteral("payloadKind")));
    const auto resolution = fromWire<ChatInterruptResolutionKind>(metaValue(message, QStringLiteral("resolutionKind")));
    const QJsonValue payload = metaValue(message, QStringLiteral("resolutionPayload"));
    if (!kind || !resolution || !payload.isObject())
        return std::nullopt;
    if (*kind == ChatPayloadKind::questionCardV1 && *resolution == ChatInterruptResolutionKind::answered) {
        const auto answer = QuestionCardResolutionPayload::fromJson(payload.toObject());
        // The answer holds option values while the user saw labels, so the original question
        // payload is read to translate them. If it cannot be read, the map stays empty and the raw
        // values are shown.
        QHash<QString, QString> labels;
        const QJsonValue question = metaValue(message, QStringLiteral("payload"));
        if (question.isObject())
            if (const auto card = QuestionCardPayloadV1::fromJson(question.toObject()))
                for (const QuestionCardOption &option : card->options)
                    labels.insert(option.value, option.label);
        QStringList parts;
        if (!answer.selectedValues.isEmpty()) {
            QStringList shown;
            // With the single option a = "Alpha" and the selected values a and b, this gives
            // "Alpha • b": an unknown value stands for itself.
            for (const QString &value : answer.selectedValues)
                shown.append(labels.value(value, value));
            parts.append(shown.join(QStringLiteral(" \u2022 ")));
        }
        // Trimming first means that an answer of nothing but spaces adds no empty pair of quotes.
        const QString free = answer.freeText.value_or(QString()).trimmed();
        if (!free.isEmpty())
            parts.append(QLatin1Char('"') + free + QLatin1Char('"'));
        // Three states: unset adds nothing, while an explicit false still counts as an answer and
        // reads "Declined".
        if (answer.confirmed)
            parts.append(*answer.confirmed ? QStringLiteral("Confirmed") : QStringLiteral("Declined"));
        if (parts.isEmpty())
            return std::nullopt;
        // Parts keep a fixed order of choices, free text, confirmation, for example: Alpha • b —
        // "next week" — Confirmed.
        return parts.join(QStringLiteral(" \u2014 "));
    }
    if ((*kind == ChatPayloadKind::strategyDraftV1 || *kind == ChatPayloadKind::strategyDraftV2) &&
        *resolution == ChatInterruptResolutionKind::refining) {
        const QString note =
            StrategyDraftResolutionPayload::fromJson(payload.toObject()).refinementNote.value_or(QString()).trimmed();
        // A blank note falls through to nullopt, so no empty quotes appear.
        if (!note.isEmpty())
            return QLatin1Char('"') + note + QLatin1Char('"');
    }
    return std::nullopt;
}

// Formats an ISO time in the user's local zone, with fixed English month names whatever the
// locale. Text that parses in neither ISO form gives an empty string.
QString ResolvedInterruptBar::resolutionTimeText(const QString &isoTime)
{
    QDateTime when = QDateTime::fromString(isoTime, Qt::ISODateWithMs);
    if (!when.isValid())
        when = QDateTime::fromString(isoTime, Qt::ISODate);
    if (!when.isValid())
        return {};
    when = when.toLocalTime();
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const int hour = when.time().hour();
    // Hours 0 and 12 both leave remainder 0 and must read as 12; hour 13 becomes 1. So 00:07 local
    // time on 5 March 2024 gives "5 Mar 2024 at 12:07 AM", with the minute padded to two digits.
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    return QStringLiteral("%1 %2 %3 at %4:%5 %6")
        .arg(when.date().day())
        .arg(QLatin1String(months[when.date().month() - 1]))
        .arg(when.date().year())
        .arg(hour12)
        .arg(when.time().minute(), 2, 10, QLatin1Char('0'))
        .arg(hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

// Says what follows a created record's name: a plain tag or a link to a page. Exactly one of the
// two is filled, and the constructor picks the widget by testing whether the tag is empty, so a
// new entry must not set both. Kinds that give nullopt get no record rows.
std::optional<ResolvedInterruptBar::RecordFollow> ResolvedInterruptBar::recordFollowFor(ChatPayloadKind kind)
{
    const auto tag = [](const char *text) { return RecordFollow{QString::fromLatin1(text), {}, {}}; };
    const auto link = [](const char *label, const char *path) {
        return RecordFollow{{}, QString::fromLatin1(label), QString::fromLatin1(path)};
    };
    switch (kind) {
    case ChatPayloadKind::goalProposalV1: return link("Open in Goals", "/goals");
    case ChatPayloadKind::mandateProposalV1: return link("Open in Decisions", "/decisions");
    case ChatPayloadKind::inputStreamProposalV1: return link("Open in Sources", "/input-streams");
    case ChatPayloadKind::widgetProposalV1: return tag("Pinned");
    case ChatPayloadKind::subjectProposalV1: return tag("Watching");
    case ChatPayloadKind::playbookProposalV1: return link("Open in Playbooks", "/profile/playbooks");
    case ChatPayloadKind::subjectCreatePrerequisiteV1: return tag("Created");
    case ChatPayloadKind::sourceAdapterPrerequisiteV1:
    case ChatPayloadKind::connectionPrerequisiteV1: return tag("Connected");
    case ChatPayloadKind::routineProposalV1: return tag("Scheduled");
    case ChatPayloadKind::sequenceProposalV1: return tag("Set up");
    case ChatPayloadKind::projectProposalV1: return link("Open in Projects", "/projects");
    case ChatPayloadKind::questionCardV1:
    case ChatPayloadKind::strategyDraftV1:
    case ChatPayloadKind::strategyDraftV2: return std::nullopt;
    }
    return std::nullopt;
}

ResolvedInterruptBar::ResolvedInterruptBar(const Message &message, const QString &interruptStatus, QWidget *parent)
    : QWidget(parent)
{
    const ChatCardStyle style = ChatCardStyle::forWidget(this);
    const Outcome outcome = outcomeFor(resolutionKindOf(message));
    // The tone colour is softened here for the detail line; the header paints its title with the
    // tone at full strength.
    const QColor outcomeColor = withAlpha(toneColor(outcome.tone, this), 0.85);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new BarHeader(outcome, this);
    column->addWidget(m_header);

    m_details = new QWidget(this);
    auto *details = new QVBoxLayout(m_details);
    details->setContentsMargins(kDetailsIndent, 0, AppTheme::space12, AppTheme::space8);
    details->setSpacing(0);
    // Adds a line to the details in call order and returns the label, so a caller can replace the
    // default secondary colour. The gap goes in before the label, which keeps it above the text.
    const auto addText = [&](const QString &text, const TextStyle &textStyle, int gapAbove, int maxLines = 0) {
        auto *label = new ElidedText(text, textStyle, &AppTheme::txtSecondary, maxLines, m_details);
        if (gapAbove > 0)
            details->addSpacing(gapAbove);
        details->addWidget(label);
        return label;
    };

    const QString resolvedBy = metaText(message, QStringLiteral("resolvedBy"));
    const QString resolvedAt = metaText(message, QStringLiteral("resolvedAt"));
    // An expired interrupt has one fixed line in place of who resolved it and when, even if the
    // metadata carries those fields.
    if (interruptStatus == u"EXPIRED") {
        addText(QStringLiteral("Action expired (no response)"), style.resolvedLine, 0)->setColor(outcomeColor);
    } else {
        if (metaValue(message, QStringLiteral("resolvedBy")).isString())
            addText(outcome.title + QStringLiteral(" by ") + resolvedBy, style.resolvedLine, 0)->setColor(outcomeColor);
        if (metaValue(message, QStringLiteral("resolvedAt")).isString())
            addText(resolutionTimeText(resolvedAt), style.resolvedTime, AppTheme::space2)
                ->setColorToken(&AppTheme::txtTertiary);
    }
    if (const auto summary = summaryLine(message))
        addText(*summary, style.resolvedLine, AppTheme::space4);

    const auto kind = fromWire<ChatPayloadKind>(metaValue(message, QStringLiteral("payloadKind")));
    const QStringList names = textItems(metaValue(message, QStringLiteral("resolvedEntityNames")));
    const QStringList ids = textItems(metaValue(message, QStringLiteral("resolvedEntityIds")));
    if (kind && (!names.isEmpty() || !ids.isEmpty())) {
        details->addSpacing(AppTheme::space6);
        const auto follow = recordFollowFor(*kind);
        // Testing follow in the loop condition means a kind without a follow-up builds no rows,
        // and the body can use follow-> without another check.
        for (qsizetype i = 0; follow && i < names.size(); ++i) {
            if (i > 0)
                details->addSpacing(AppTheme::space4);
            auto *row = new QHBoxLayout;
            row->setSpacing(AppTheme::space8);
            auto *name = new ElidedText(names.at(i), style.resolvedTitle, &AppTheme::txtPrimary, 1, m_details);
            // The name gives way first when the row is short.
            name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
            row->addWidget(name, 0);
            if (!follow->tag.isEmpty())
                row->addWidget(new ElidedText(follow->tag, style.resolvedTag, &AppTheme::txtTertiary, 1, m_details), 0);
            else
                row->addWidget(new RecordLink(follow->linkLabel, follow->linkPath, m_details), 0);
            // The stretch takes up the spare width, so the tag or link stays right beside the name
            // instead of drifting to the far edge.
            row->addStretch(1);
            details->addLayout(row);
        }
    }

    // Content that already opens with the clock mark is left out of the quote, as is empty
    // content.
    if (!message.content.isEmpty() && !message.content.startsWith(QStringLiteral("\u23F0"))) {
        details->addSpacing(AppTheme::space6);
        details->addWidget(new QuoteBlock(message.content, m_details));
    }
    column->addWidget(m_details);
    // Starts hidden to match the unchecked header. The explicit hide also keeps the details from
    // appearing along with the bar when it is first shown.
    m_details->hide();

    connect(m_header, &QAbstractButton::toggled, m_details, &QWidget::setVisible);
}

bool ResolvedInterruptBar::isExpanded() const { return m_header->isChecked(); }

// Goes through the header, so code and clicks take the same path: a real change emits toggled,
// which updates the details, and setting the current state again does nothing.
void ResolvedInterruptBar::setExpanded(bool expanded) { m_header->setChecked(expanded); }

} // namespace solmek
