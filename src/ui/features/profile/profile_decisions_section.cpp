/*
 * Builds the decisions block of a profile: a header, then either one tappable empty card or a card
 * of previews closed by a link. Everything is built once in the constructor from the list passed
 * in; later changes to that list need a new section. Each tap ends in the open callback with a
 * location, either the decisions list or a single decision. Colours that depend on the mode are
 * set once while building and again on themeChanged where a widget does not look them up itself.
 */
#include "features/profile/profile_decisions_section.h"

#include "features/profile/profile_hub_parts.h"
#include "features/profile/profile_hub_style.h"
#include "kit/clean_container.h"
#include "kit/elided_text.h"
#include "kit/kit_button.h"
#include "kit/painted_glyph.h"
#include "theme/glyphs.h"
#include "utils/link_classifier.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace {

using S = ProfileHubStyle;

// Both the list's own location and the prefix of a single decision's location.
const QString kDecisions = QStringLiteral("/decisions");

// A small rounded chip: its colour at a faint opacity behind the label in that colour.
class Chip : public QWidget {
public:
    Chip(const QString &label, QColor color, qreal alpha, QWidget *parent)
        : QWidget(parent), m_color(color), m_alpha(alpha)
    {
        setObjectName(QStringLiteral("decisionChip"));
        auto *box = new QHBoxLayout(this);
        box->setContentsMargins(S::chipPadH, S::chipPadV, S::chipPadH, S::chipPadV);
        // No colour function is passed, because the label's colour is worked out from this chip's
        // own colour just below.
        m_text = new ElidedText(label, S::forWidget(this).chip, nullptr, 1, this);
        // The label in its colour's readable form for the mode in effect; the fill keeps it.
        const auto paintLabel = [this] { m_text->setColor(AppTheme::toneText(m_color, this)); };
        paintLabel();
        // The chip is the connection's context, so the connection ends with it and the captured
        // pointer is not used afterwards.
        connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, paintLabel);
        box->addWidget(m_text);
        // Maximum keeps the chip from growing wider than its label needs; spare width in the row
        // goes to the stretch beside it.
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }
    QString label() const { return m_text->text(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = m_color;
        fill.setAlphaF(m_alpha);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()), S::chipRadius, S::chipRadius);
    }

private:
    QColor m_color;
    qreal m_alpha;
    ElidedText *m_text = nullptr;
};

// A tappable card: the clean card's look under the hover tint.
class CardButton : public KitButton {
public:
    explicit CardButton(QWidget *parent) : KitButton(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(AppTheme::bdrLight(this), 1));
        p.setBrush(AppTheme::bgCard(this));
        // The half pixel inset centres the 1 pixel border on whole pixels: at a width of 100 the
        // line runs from 0.5 to 99.5 and covers the outermost pixels exactly, so it is neither
        // blurred nor cut off at the edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), S::cardRadius, S::cardRadius);
        // Painted last, so that the tint lies over the card's fill and border.
        paintHoverOverlay(p, S::cardRadius);
    }
};

// A row-like button inside a card: only the hover tint of its own.
class PlainButton : public KitButton {
public:
    explicit PlainButton(QWidget *parent) : KitButton(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        paintHoverOverlay(p);
    }
};

// Appends an arrow to the text for the eye only; callers set the accessible name on the button
// themselves, without the arrow.
ElidedText *accentLine(const QString &text, QWidget *parent)
{
    auto *line = new ElidedText(text + QStringLiteral(" \u2192"), S::forWidget(parent).link, nullptr, 1, parent);
    line->setColor(AppTheme::accent());
    line->setAlignment(Qt::AlignHCenter);
    return line;
}

} // namespace

// The callback is kept for the section's whole life and called without a check, so the caller must
// pass a usable one, and whatever it refers to must outlive the section.
ProfileDecisionsSection::ProfileDecisionsSection(const QList<Decision> &decisions, bool wide, Open open,
                                                 QWidget *parent)
    : QWidget(parent), m_open(std::move(open))
{
    setObjectName(QStringLiteral("profileDecisions"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(S::headerGap);
    column->addWidget(hubSectionHeader(QStringLiteral("WHAT SHOULD I AUTOMATE FOR YOU?"), this));

    if (decisions.isEmpty()) {
        auto *card = new CardButton(this);
        card->setObjectName(QStringLiteral("decisionsEmpty"));
        // The button is named after what pressing it does; the fact that nothing exists yet goes
        // into the description.
        card->setAccessibleName(QStringLiteral("Add a decision"));
        card->setAccessibleDescription(QStringLiteral("No automations yet"));
        auto *inner = new QVBoxLayout(card);
        inner->setContentsMargins(S::cardPad, S::cardPad, S::cardPad, S::cardPad);
        inner->setSpacing(AppTheme::space8);
        QColor faint = AppTheme::txtTertiary(this);
        inner->addWidget(new PaintedGlyph(Glyph::sparkles, S::failureGlyph / 2, faint, card), 0, Qt::AlignHCenter);
        auto *none = new ElidedText(QStringLiteral("No automations yet"), S::forWidget(this).rowSubtitle,
                                    &AppTheme::txtSecondary, 1, card);
        none->setAlignment(Qt::AlignHCenter);
        inner->addWidget(none);
        inner->addWidget(accentLine(QStringLiteral("Add a decision"), card));
        connect(card, &QAbstractButton::clicked, this, [this] { m_open(kDecisions); });
        m_empty = card;
        column->addWidget(card);
        // The empty card replaces the whole preview card, so no previews and no link are built in
        // this case.
        return;
    }

    // The list may be shorter than the preview count for this width, and the smaller number keeps
    // decisions.at(i) in range.
    const int shown = std::min(int(decisions.size()), previewCount(wide));
    auto *body = new QWidget;
    auto *inner = new QVBoxLayout(body);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);
    for (int i = 0; i < shown; ++i) {
        inner->addWidget(buildPreview(decisions.at(i)));
        // Rules go between previews, not after the last one, where the rule before the link
        // follows. Three previews get two of these.
        if (i + 1 < shown)
            inner->addWidget(hubRule(S::cardPad, body));
    }
    inner->addWidget(hubRule(0, body));
    // The wording tells whether something is left out. With a preview count of 3, five decisions
    // give "View all decisions", while three or fewer give "Manage decisions". Both lead to the
    // same place.
    const QString linkText =
        decisions.size() > shown ? QStringLiteral("View all decisions") : QStringLiteral("Manage decisions");
    auto *link = new PlainButton(body);
    link->setObjectName(QStringLiteral("decisionsAll"));
    link->setAccessibleName(linkText);
    auto *linkBox = new QVBoxLayout(link);
    linkBox->setContentsMargins(S::cardPad, S::rowPadV, S::cardPad, S::rowPadV);
    linkBox->addWidget(accentLine(linkText, link));
    connect(link, &QAbstractButton::clicked, this, [this] { m_open(kDecisions); });
    m_all = link;
    inner->addWidget(link);
    auto *card = new CleanContainer(body, QMargins(), S::cardRadius, this);
    column->addWidget(card);
}

QString ProfileDecisionsSection::statusLabel(DecisionStatus status)
{
    switch (status) {
    case DecisionStatus::ACTIVE: return QStringLiteral("Active");
    case DecisionStatus::PAUSED: return QStringLiteral("Paused");
    case DecisionStatus::COMPLETED: return QStringLiteral("Completed");
    case DecisionStatus::ARCHIVED: return QStringLiteral("Archived");
    }
    // Reached only by a value outside the enumerators. With no default case, compilers that check
    // switches can point out a newly added status that has no label here.
    return {};
}

QString ProfileDecisionsSection::priorityLabel(DecisionPriority priority)
{
    switch (priority) {
    case DecisionPriority::LOW: return QStringLiteral("Low");
    case DecisionPriority::MEDIUM: return QStringLiteral("Medium");
    case DecisionPriority::HIGH: return QStringLiteral("High");
    case DecisionPriority::CRITICAL: return QStringLiteral("Critical");
    }
    return {};
}

// Builds one tappable summary: chips, an optional description, then the IF and THEN lines. The
// button is created without a parent and gets one when the caller adds it to a layout, so the
// result must not be dropped.
KitButton *ProfileDecisionsSection::buildPreview(const Decision &decision)
{
    const ProfileHubStyle style = S::forWidget(this);
    auto *preview = new PlainButton(nullptr);
    preview->setObjectName(QStringLiteral("decisionPreview"));
    const QString ifLine = QStringLiteral("IF ") + decision.conditionPreview();
    const QString thenLine = QStringLiteral("THEN ") + decision.actionPreview();
    // Without a description the IF line becomes the name, so the button is never announced as
    // nameless. The description below carries status, priority and both lines, so the summary can
    // be heard from the button alone.
    preview->setAccessibleName(decision.description.isEmpty() ? ifLine : decision.description);
    preview->setAccessibleDescription(statusLabel(decision.status) + QStringLiteral(", ") +
                                      priorityLabel(decision.priority) + QStringLiteral(", ") + ifLine +
                                      QStringLiteral(", ") + thenLine);
    auto *column = new QVBoxLayout(preview);
    column->setContentsMargins(S::cardPad, S::rowPadV, S::cardPad, S::rowPadV);
    column->setSpacing(AppTheme::space4);

    auto *chips = new QHBoxLayout;
    chips->setSpacing(AppTheme::space8);
    // Only an active decision gets its own colour; paused, completed and archived share the other
    // one and differ by their label.
    const QColor statusColor = decision.status == DecisionStatus::ACTIVE ? S::activeColor() : S::otherStatusColor();
    chips->addWidget(new Chip(statusLabel(decision.status), statusColor, S::chipAlpha, preview));
    chips->addWidget(
        new Chip(priorityLabel(decision.priority), AppTheme::txtSecondary(this), S::neutralChipAlpha, preview));
    chips->addStretch(1);
    chips->addWidget(new PaintedGlyph(Glyph::chevronRight, S::chevron, &AppTheme::txtTertiary, preview));
    column->addLayout(chips);

    // A missing description adds no row, so no gap is left above the IF line.
    if (!decision.description.isEmpty()) {
        auto *title = new ElidedText(decision.description, style.rowTitle, &AppTheme::txtPrimary, 1, preview);
        title->setObjectName(QStringLiteral("decisionDescription"));
        column->addWidget(title);
    }
    // Adds one row, a coloured tag followed by text that takes the remaining width. The outer
    // lambda may capture by reference because it is called only inside this method.
    const auto line = [&](const QString &label, QColor color, const QString &text, const char *name) {
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        auto *tag = new ElidedText(label, style.ifThenLabel, nullptr, 1, preview);
        // Captures by value, since this runs again at each theme change, long after the method has
        // returned. The tag is the connection's context, so the repainting ends when the tag is
        // destroyed.
        const auto paintTag = [tag, color] { tag->setColor(AppTheme::toneText(color, tag)); };
        paintTag();
        connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, tag, paintTag);
        row->addWidget(tag);
        auto *body = new ElidedText(text, style.preview, &AppTheme::txtSecondary, 1, preview);
        body->setObjectName(QLatin1String(name));
        row->addWidget(body, 1);
        column->addLayout(row);
    };
    line(QStringLiteral("IF "), S::ifColor(), decision.conditionPreview(), "decisionIf");
    line(QStringLiteral("THEN "), AppTheme::accent(), decision.actionPreview(), "decisionThen");

    // A blank or dot id has no page of its own: the list instead.
    const std::optional<QString> segment = entityIdPathSegment(decision.id);
    // A segment of "abc" gives "/decisions/abc".
    const QString location = segment ? kDecisions + QLatin1Char('/') + *segment : kDecisions;
    // The location is copied into the handler, so the decision passed in need not outlive this
    // call.
    connect(preview, &QAbstractButton::clicked, this, [this, location] { m_open(location); });
    // Previews are kept in the order they are built, which is the order of the list.
    m_previews << preview;
    return preview;
}

} // namespace solmek
