/*
 * Builds the cards of the follow-up plan views: the loading placeholder, the state card, the plan
 * row, the plan overview and the row of a person on a plan. A card's content is put together once,
 * in its constructor: wording comes from the helpers in sequence_visuals, sizes and colours from
 * SequencesStyle, and the body goes to the card through setChild. Nothing here updates the texts
 * afterwards, so changed data needs a new card. ElidedText takes its colour as a function, while
 * the state glyph and the reply note hold a resolved colour and so listen for themeChanged.
 */
#include "features/sequences/sequence_cards.h"

#include "features/sequences/sequence_visuals.h"
#include "features/sequences/sequences_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_section_label.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/painted_glyph.h"
#include "kit/wrap_row_layout.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStringList>
#include <QVBoxLayout>

namespace solmek {

namespace {

using S = SequencesStyle;

QMargins cardPadding() { return {S::cardPadding, S::cardPadding, S::cardPadding, S::cardPadding}; }

// Two grey bars: a short title and a full line. They do not move.
class SkeletonBars : public QWidget {
public:
    explicit SkeletonBars(QWidget *parent = nullptr) : QWidget(parent)
    {
        // Only the height is fixed, at 16 + 12 + 12 = 40 px. paintEvent places the second bar with
        // the same constants, so the two must change together.
        setFixedHeight(S::skeletonTitleHeight + S::rowGap + S::skeletonLineHeight);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Looked up at every paint, so a repaint after a theme change picks up the new greys
        // without a connection of its own.
        const SequencesStyle style = SequencesStyle::forWidget(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(style.skeletonBar);
        // 180 px wide at most: in a widget of 150 px the bar is 150 px.
        p.drawRoundedRect(QRectF(0, 0, std::min(S::skeletonTitleWidth, width()), S::skeletonTitleHeight),
                          S::skeletonRadius, S::skeletonRadius);
        p.setBrush(style.skeletonLine);
        // Starts at y = 16 + 12 = 28 and takes the full width; its 12 px end exactly at the fixed
        // height.
        p.drawRoundedRect(QRectF(0, S::skeletonTitleHeight + S::rowGap, width(), S::skeletonLineHeight),
                          S::skeletonRadius, S::skeletonRadius);
    }
};

// The colour is passed on as a function and not as a QColor, which is why callers write
// AppTheme::txtPrimary without calling it.
ElidedText *text(const QString &value, const TextStyle &style, ElidedText::ColorToken color, int maxLines,
                 QWidget *parent)
{
    return new ElidedText(value, style, color, maxLines, parent);
}

GlyphButton *makeManageButton(const QString &about, std::function<void(QWidget *)> onManage, QWidget *parent)
{
    auto *button = new GlyphButton(Glyph::ellipsisVertical, QStringLiteral("Manage ") + about, parent);
    button->setObjectName(QStringLiteral("sequenceManage"));
    button->setToolTip(QStringLiteral("Manage"));
    button->setTapRadius(S::manageTapRadius);
    // The button is also the context object, so the connection ends with it and the captured
    // pointer is not used after its deletion. It hands itself to onManage as the anchor for a
    // menu; an empty callback makes the click do nothing.
    QObject::connect(button, &QAbstractButton::clicked, button, [button, onManage = std::move(onManage)] {
        if (onManage)
            onManage(button);
    });
    return button;
}

PaintedGlyph *stateGlyph(char32_t glyph, bool failure, QWidget *parent)
{
    // Read from the parent, as the icon does not exist yet; later changes read it from the icon
    // itself.
    const SequencesStyle style = SequencesStyle::forWidget(parent);
    auto *icon = new PaintedGlyph(glyph, S::stateIconSize, failure ? style.errorIcon : style.stateIcon, parent);
    // The glyph keeps the QColor it was given, so the colour has to be set again when the theme
    // changes. Capturing failure keeps the choice between the two colours.
    QObject::connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, icon, [icon, failure] {
        const SequencesStyle now = SequencesStyle::forWidget(icon);
        icon->setColor(failure ? now.errorIcon : now.stateIcon);
    });
    return icon;
}

// Keeps the order and drops empty parts, so a later join leaves no doubled or stray commas:
// {"Paused", "", "Step 2 of 3"} reads "Paused, Step 2 of 3".
QStringList nonEmpty(const QStringList &parts)
{
    QStringList out;
    for (const QString &part : parts) {
        if (!part.isEmpty())
            out << part;
    }
    return out;
}

} // namespace

// ---- SequenceSkeletonCard ----

SequenceSkeletonCard::SequenceSkeletonCard(QWidget *parent)
    : ElegantCard(new SkeletonBars, cardPadding(), ElegantElevation::standard, parent)
{
    // The bars are only painted and hold no text, so the accessible name is what tells a screen
    // reader about the card.
    setObjectName(QStringLiteral("sequenceSkeleton"));
    setAccessibleName(QStringLiteral("Loading"));
}

// ---- SequenceStateCard ----

SequenceStateCard::SequenceStateCard(const Texts &texts, std::function<void()> onAction, QWidget *parent)
    : ElegantCard(parent)
{
    setObjectName(QStringLiteral("sequenceStateCard"));
    setPadding(cardPadding());
    const SequencesStyle style = SequencesStyle::forWidget(this);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(S::lineGap);
    column->addWidget(stateGlyph(texts.glyph, texts.failure, body), 0, Qt::AlignHCenter);
    // Without a title m_title stays null, and without an action m_action does too, so callers of
    // titleText() and actionButton() must check for null.
    if (texts.title) {
        m_title = text(*texts.title, style.stateTitle, AppTheme::txtPrimary, 0, body);
        m_title->setAlignment(Qt::AlignHCenter);
        column->addWidget(m_title);
    }
    m_text = text(texts.text, style.stateText, AppTheme::txtSecondary, 0, body);
    m_text->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_text);
    if (texts.action) {
        column->addSpacing(S::lineGap);
        // The only use of onAction: when texts.action is not set, the callback is dropped with the
        // constructor's argument.
        m_action = new PrimaryButton(*texts.action, std::move(onAction), body);
        m_action->setObjectName(QStringLiteral("sequenceStateAction"));
        column->addWidget(m_action, 0, Qt::AlignHCenter);
    }
    setChild(body);
    setAccessibleName(nonEmpty({texts.title.value_or(QString()), texts.text}).join(QStringLiteral(", ")));
}

// ---- PlanRowCard ----

PlanRowCard::PlanRowCard(const Sequence &plan, std::function<void()> onOpen,
                         std::function<void(QWidget *anchor)> onManage, QWidget *parent)
    : ElegantCard(parent), m_plan(plan)
{
    // m_plan is the card's own copy, so plan() stays valid when the list the plan came from is
    // replaced.
    setObjectName(QStringLiteral("planRow"));
    setPadding(cardPadding());
    const SequencesStyle style = SequencesStyle::forWidget(this);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(S::lineGap);

    auto *top = new QHBoxLayout;
    top->setSpacing(S::rowGap);
    // Stretch 1 gives the name the width that the chip and the button leave. Those two are aligned
    // to the top, so they stay beside the first line when the name takes two.
    top->addWidget(text(plan.name, style.rowTitle, AppTheme::txtPrimary, 2, body), 1);
    const StatusLook look = planStatusLook(plan.status);
    m_chip = new ElegantToneChip(look.label, look.tone, false, body);
    top->addWidget(m_chip, 0, Qt::AlignTop);
    m_manage = makeManageButton(plan.name, std::move(onManage), body);
    top->addWidget(m_manage, 0, Qt::AlignTop);
    column->addLayout(top);

    // A missing description and one of blanks count the same: no line is added here and no
    // accessible description is set below.
    const QString description = plan.description.value_or(QString()).trimmed();
    if (!description.isEmpty())
        column->addWidget(text(description, style.rowText, AppTheme::txtSecondary, 2, body));
    m_meta = text(planMetaLine(plan), style.rowMeta, AppTheme::txtTertiary, 1, body);
    m_meta->setObjectName(QStringLiteral("planMeta"));
    column->addWidget(m_meta);
    setChild(body);

    // Reads the meta line back from its widget, so m_meta has to be built first. An active plan
    // gives its name followed by "Active, 2 touches · 5 people"; the description is kept apart as
    // the accessible description.
    setAccessibleName(QStringList{plan.name, look.label, m_meta->text()}.join(QStringLiteral(", ")));
    if (!description.isEmpty())
        setAccessibleDescription(description);
    setOnTap(std::move(onOpen));
}

// ---- PlanOverviewCard ----

PlanOverviewCard::PlanOverviewCard(const Sequence &plan, QWidget *parent) : ElegantCard(parent)
{
    // The card keeps no copy of the plan, only the widgets and strings that its accessors return.
    setObjectName(QStringLiteral("planOverview"));
    setPadding(cardPadding());
    const SequencesStyle style = SequencesStyle::forWidget(this);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(S::sectionGap);

    // The plan's name heads the page's content: the top bar's title is cut at 320 px.
    if (!plan.name.trimmed().isEmpty()) {
        // Trimmed in the check and here alike, so a name of blanks adds no label.
        m_name = text(plan.name.trimmed(), AppTheme::headlineMedium(), AppTheme::txtPrimary, 2, body);
        m_name->setObjectName(QStringLiteral("planName"));
        column->addWidget(m_name);
    }
    const QString description = plan.description.value_or(QString()).trimmed();
    if (!description.isEmpty())
        column->addWidget(text(description, style.rowText, AppTheme::txtPrimary, 0, body));
    column->addWidget(new ElegantSectionLabel(QStringLiteral("The plan"), body));
    // In this case m_chips and m_lines stay empty, so dayChips() and stepLines() return empty
    // lists.
    if (plan.steps.isEmpty()) {
        column->addWidget(
            text(QStringLiteral("This plan has no steps yet."), style.stepBrief, AppTheme::txtSecondary, 0, body));
    } else {
        auto *chips = new QWidget(body);
        chips->setObjectName(QStringLiteral("planDayChips"));
        auto *wrap = new WrapRowLayout(chips, S::lineGap, S::lineGap);
        wrap->setContentsMargins(0, 0, 0, 0);
        // One chip for each step, in the plan's order and without merging equal days: offsets of
        // 0, 4320 and 4400 minutes show Day 0, Day 3 and Day 3.
        for (const SequenceStep &step : plan.steps) {
            auto *chip = new ElegantToneChip(stepDayLabel(step.offsetMinutes), ElegantTone::info, false, chips);
            wrap->addWidget(chip);
            m_chips.append(chip);
        }
        column->addWidget(chips);
        auto *lines = new QVBoxLayout;
        lines->setSpacing(S::lineGap);
        for (const SequenceStep &step : plan.steps) {
            const QString day = stepDayLabel(step.offsetMinutes);
            const QString brief = stepBriefText(step);
            auto *line = new QHBoxLayout;
            line->setSpacing(S::rowGap);
            auto *dayText = text(day, style.stepDay, AppTheme::txtPrimary, 1, body);
            // Every step has a row layout of its own, so only this fixed width makes the briefs
            // start at the same x.
            dayText->setFixedWidth(S::stepDayColumn);
            line->addWidget(dayText, 0, Qt::AlignTop);
            line->addWidget(text(brief, style.stepBrief, AppTheme::txtSecondary, 0, body), 1);
            lines->addLayout(line);
            // Records the same strings the row shows, so stepLines() needs no search through the
            // layouts.
            m_lines.append({day, brief});
        }
        column->addLayout(lines);
    }
    // Created for every plan, with or without steps, which is why replyNote() can read it without
    // a null check.
    m_reply = new QLabel(plan.stopOnReply ? QStringLiteral("Stops automatically for anyone who replies.")
                                          : QStringLiteral("Keeps going even after someone replies."),
                         body);
    m_reply->setObjectName(QStringLiteral("planReplyNote"));
    m_reply->setWordWrap(true);
    QFont italic = style.footnote.font();
    italic.setItalic(true);
    m_reply->setFont(italic);
    // A palette holds a fixed colour, so this runs once now and again at each theme change. It
    // captures the label and not the card, and the label is the connection's context, so both end
    // together.
    const auto paintReply = [label = m_reply] {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, AppTheme::txtSecondary(label));
        label->setPalette(palette);
    };
    paintReply();
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, m_reply, paintReply);
    column->addWidget(m_reply);
    setChild(body);
}

// Asks the chips for their labels, whereas stepLines() returns strings stored while building.
QStringList PlanOverviewCard::dayChips() const
{
    QStringList out;
    for (const ElegantToneChip *chip : m_chips)
        out << chip->label();
    return out;
}

QList<QPair<QString, QString>> PlanOverviewCard::stepLines() const { return m_lines; }

QString PlanOverviewCard::replyNote() const { return m_reply->text(); }

// ---- EnrollmentRowCard ----

EnrollmentRowCard::EnrollmentRowCard(const SequenceEnrollment &enrollment, int total, const QDateTime &now,
                                     std::function<void(QWidget *anchor)> onManage, QWidget *parent)
    : ElegantCard(parent), m_enrollment(enrollment)
{
    // now is used only during construction, so relative times such as "2d ago" stand still until
    // the row is built anew. total is the number of steps; 0 leaves the step out of the progress
    // line.
    setObjectName(QStringLiteral("enrollmentRow"));
    setPadding(cardPadding());
    const SequencesStyle style = SequencesStyle::forWidget(this);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(S::lineGap);

    // Used for the title, the "Manage" button and the accessible name, so the three agree on what
    // the person is called.
    const QString who = enrollment.displayContact();
    auto *top = new QHBoxLayout;
    top->setSpacing(S::rowGap);
    auto *names = new QVBoxLayout;
    names->setSpacing(0);
    names->addWidget(text(who, style.rowTitle, AppTheme::txtPrimary, 1, body));
    const QString email = enrollment.email.value_or(QString()).trimmed();
    // When the contact is already shown by the email address, a second line would only repeat it.
    if (!email.isEmpty() && email != who) {
        m_email = email;
        names->addWidget(text(email, style.rowText, AppTheme::txtSecondary, 1, body));
    }
    top->addLayout(names, 1);
    const StatusLook look = enrollmentStatusLook(enrollment.status);
    m_chip = new ElegantToneChip(look.label, look.tone, false, body);
    top->addWidget(m_chip, 0, Qt::AlignTop);
    m_manage = makeManageButton(who, std::move(onManage), body);
    top->addWidget(m_manage, 0, Qt::AlignTop);
    column->addLayout(top);

    // Stored even when empty, since the accessors and the accessible name below read the members.
    m_progress = enrollmentProgressLine(enrollment, total);
    if (!m_progress.isEmpty())
        column->addWidget(text(m_progress, style.rowText, AppTheme::txtSecondary, 0, body));
    m_timing = enrollmentTimingLine(enrollment, now);
    if (!m_timing.isEmpty())
        column->addWidget(text(m_timing, style.rowMeta, AppTheme::txtTertiary, 0, body));
    setChild(body);
    // The email line is not part of the name. Lines that were not shown drop out, so a paused
    // person without timing reads as the contact, then "Paused, Step 2 of 3".
    setAccessibleName(nonEmpty({who, look.label, m_progress, m_timing}).join(QStringLiteral(", ")));
}

} // namespace solmek
