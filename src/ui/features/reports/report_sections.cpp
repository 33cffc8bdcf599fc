/*
 * Turns report data into the wording and widgets of the report page. The ReportLabels functions
 * work out texts and tones without touching widgets, and the ReportSections builders put those
 * into labels, chips and cards. The current time is passed in by the caller, so ages and horizons
 * are fixed when a widget is built. Builders return widgets without a parent, which the caller
 * must place in a layout. Taps on goals, notes and mentions go through openRoute() to the callback
 * the page supplied.
 */
#include "features/reports/report_sections.h"

#include "features/reports/report_detail_style.h"
#include "kit/elegant_bullet_row.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_card.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_divider.h"
#include "kit/elegant_section_label.h"
#include "kit/elegant_surface_label.h"
#include "kit/elided_text.h"
#include "kit/shimmer_loader.h"
#include "utils/link_classifier.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace solmek {

namespace ReportLabels {

namespace {

// Adds a plain "s" for every number but 1, so the unit must be a word with a regular plural. The
// tail brings its own leading space: 3, "task" and " completed" give "3 tasks completed", while 1
// gives "1 task completed".
QString counted(qint64 n, const char *unit, const char *tail)
{
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(unit) + (n == 1 ? QString() : QStringLiteral("s")) +
           QLatin1String(tail);
}

const QString kJoin = QStringLiteral("  ·  ");

} // namespace

// Picks the largest unit that fits and rounds down. 29 days are 29 / 7 = 4 weeks, 45 days are 45 /
// 30 = 1 month, and 364 days are still 12 months because years begin at 365. A time ahead of now
// gives negative seconds and so reads "just now".
QString timeAgo(const QDateTime &generatedAt, const QDateTime &now)
{
    const qint64 seconds = generatedAt.secsTo(now);
    if (seconds < 60)
        return QStringLiteral("just now");
    if (seconds < 3600)
        return counted(seconds / 60, "minute", " ago");
    if (seconds < 86400)
        return counted(seconds / 3600, "hour", " ago");
    const qint64 days = seconds / 86400;
    if (days < 7)
        return counted(days, "day", " ago");
    if (days < 30)
        return counted(days / 7, "week", " ago");
    if (days < 365)
        return counted(days / 30, "month", " ago");
    return counted(days / 365, "year", " ago");
}

// A day count that came with the goal wins; the end date is used only when there is none. With
// neither, or with a date that doesn't parse, there is no label and the caller leaves the space
// out.
std::optional<QString> horizonLabel(const GoalProgressItem &goal, const QDateTime &now)
{
    std::optional<qint64> days = goal.daysToHorizon;
    if (!days && goal.horizonEnd) {
        const QDateTime end = QDateTime::fromString(*goal.horizonEnd, Qt::ISODateWithMs);
        // 36 hours ahead is 129,600,000 ms, which gives 1 and "1d to go". Twelve hours past the
        // end gives 0, so a goal reads "today" until a full day has gone by and only then "overdue
        // 1d".
        if (end.isValid())
            days = now.msecsTo(end) / 86'400'000; // truncated toward zero
    }
    if (!days)
        return std::nullopt;
    if (*days > 0)
        return QString::number(*days) + QStringLiteral("d to go");
    if (*days < 0)
        return QStringLiteral("overdue ") + QString::number(-*days) + QStringLiteral("d");
    return QStringLiteral("today");
}

// Whole numbers print without decimals and the rest with two: 12.0 becomes "12" and 12.5 becomes
// "12.50". The limit lies just under 2^53, up to which a double holds every whole number exactly,
// and well inside qint64, so the cast can't overflow or change the value.
QString formatNumber(double value)
{
    if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 9.0e15)
        return QString::number(qint64(value));
    return QString::number(value, 'f', 2);
}

// A numeric target wins over a written one, and the unit goes only with the number. The name
// "Signups" with target 50 and unit "users" gives "Signups  ·  Target: 50 users". With no name and
// no target the result is empty.
QString metricLine(const GoalProgressItem &goal)
{
    QStringList parts;
    if (!goal.metricName.isEmpty())
        parts.append(goal.metricName);
    if (goal.targetValue) {
        QString target = QStringLiteral("Target: ") + formatNumber(*goal.targetValue);
        const QString unit = goal.metricUnit.value_or(QString()).trimmed();
        if (!unit.isEmpty())
            target += QLatin1Char(' ') + unit;
        parts.append(target);
    } else if (const QString description = goal.targetDescription.value_or(QString()).trimmed();
               !description.isEmpty()) {
        parts.append(QStringLiteral("Target: ") + description);
    }
    return parts.join(kJoin);
}

// Matching ignores case. A status not listed here becomes neutral, and card() draws no accent for
// that tone.
ElegantTone goalTone(const QString &status)
{
    const QString s = status.toLower();
    if (s == u"on_pace" || s == u"achieved")
        return ElegantTone::success;
    if (s == u"off_pace")
        return ElegantTone::warning;
    if (s == u"active")
        return ElegantTone::info;
    return ElegantTone::neutral;
}

// Takes free text in any case. Unlike goalTone(), a word it doesn't know falls back to info rather
// than neutral.
ElegantTone sentimentTone(const QString &sentiment)
{
    const QString s = sentiment.toLower();
    if (s == u"positive" || s == u"supportive")
        return ElegantTone::success;
    if (s == u"negative" || s == u"critical" || s == u"hostile")
        return ElegantTone::critical;
    if (s == u"mixed" || s == u"concerned")
        return ElegantTone::warning;
    return ElegantTone::info;
}

// Missing, zero and negative counts are dropped, so the line may hold one part or none.
// whatMoved() relies on the empty result to leave out both the line and the divider above it.
QString countersLine(const WhatMoved &moved)
{
    QStringList parts;
    if (const qint64 n = moved.pendingActionsResolved.value_or(0); n > 0)
        parts.append(counted(n, "pending action", " resolved"));
    if (const qint64 n = moved.tasksCompleted.value_or(0); n > 0)
        parts.append(counted(n, "task", " completed"));
    return parts.join(kJoin);
}

// The switch has no default, so a compiler that warns about unhandled enumerators can point here
// when a framing is added. Until it has a case, a new value gets the last caption.
QString whoElseCaption(WhoElseMovedFraming framing)
{
    switch (framing) {
    case WhoElseMovedFraming::whoElseMoved: return QStringLiteral("Who else moved");
    case WhoElseMovedFraming::whatYourDependenciesDid: return QStringLiteral("What your dependencies did");
    case WhoElseMovedFraming::whoElseMattered: break;
    }
    return QStringLiteral("Who else mattered");
}

// Lifetime and unknown periods share the general wording, since neither has a next day, week or
// month to name.
QString nextActionsCaption(ReportPeriod period)
{
    switch (period) {
    case ReportPeriod::daily: return QStringLiteral("What I'd do today");
    case ReportPeriod::weekly: return QStringLiteral("What I'd do next week");
    case ReportPeriod::monthly: return QStringLiteral("What I'd do next month");
    case ReportPeriod::lifetime:
    case ReportPeriod::unknown: break;
    }
    return QStringLiteral("What I'd do next period");
}

// An empty result means no chip at all. A relationship outside these three is left off the card
// and out of its accessible name, rather than shown as raw text.
std::optional<std::pair<QString, ElegantTone>> relationshipChip(const QString &relationship)
{
    const QString r = relationship.toUpper();
    if (r == u"RIVAL")
        return std::pair{QStringLiteral("Rival"), ElegantTone::warning};
    if (r == u"VENDOR")
        return std::pair{QStringLiteral("Vendor"), ElegantTone::info};
    if (r == u"DEPENDENCY")
        return std::pair{QStringLiteral("Dependency"), ElegantTone::info};
    return std::nullopt;
}

std::pair<QString, ElegantTone> actionChip(NextWeekActionTone tone)
{
    switch (tone) {
    case NextWeekActionTone::critical: return {QStringLiteral("Now"), ElegantTone::critical};
    case NextWeekActionTone::warning: return {QStringLiteral("Soon"), ElegantTone::warning};
    case NextWeekActionTone::info: return {QStringLiteral("Plan"), ElegantTone::info};
    case NextWeekActionTone::success: return {QStringLiteral("Lean in"), ElegantTone::success};
    case NextWeekActionTone::neutral:
    case NextWeekActionTone::unknown: break;
    }
    return {QStringLiteral("Note"), ElegantTone::neutral};
}

// Puts a tone into words, so that a goal row's accessible description carries what sighted users
// get from its colour.
QString toneWord(ElegantTone tone)
{
    switch (tone) {
    case ElegantTone::info: return QStringLiteral("info");
    case ElegantTone::success: return QStringLiteral("success");
    case ElegantTone::warning: return QStringLiteral("warning");
    case ElegantTone::critical: return QStringLiteral("critical");
    case ElegantTone::neutral: break;
    }
    return QStringLiteral("neutral");
}

} // namespace ReportLabels

namespace ReportSections {

namespace {

using Style = ReportDetailStyle;
using ColorFn = ElegantSurfaceLabel::ColorFn;

ElegantToneChip *chip(const QString &text, ElegantTone tone, bool solid, const QString &objectName)
{
    auto *c = new ElegantToneChip(text, tone, solid);
    c->setObjectName(objectName);
    return c;
}

// Returns a lookup instead of a colour: the theme is asked for the widget handed in at each call.
// The two functions below work the same way.
ColorFn primaryInk()
{
    return [](const QWidget *w) { return AppTheme::txtPrimary(w); };
}
ColorFn secondaryInk()
{
    return [](const QWidget *w) { return AppTheme::txtSecondary(w); };
}
ColorFn tertiaryInk()
{
    return [](const QWidget *w) { return AppTheme::txtTertiary(w); };
}

// Server text is shown as written: never as rich text, and nothing in it opens by itself.
ElegantSurfaceLabel *label(const QString &text, const TextStyle &style, ColorFn color, const QString &objectName = {})
{
    auto *l = new ElegantSurfaceLabel(text, style, std::move(color));
    l->setTextFormat(Qt::PlainText);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    l->setOpenExternalLinks(false);
    // Wrapping is the default for long server text. Callers with short text beside a stretching
    // label, such as a status or a horizon, turn it off again.
    l->setWordWrap(true);
    if (!objectName.isEmpty())
        l->setObjectName(objectName);
    return l;
}

// The row makes its own text label, which doesn't pass through label(), so the plain-text and
// no-interaction settings have to be repeated here.
QWidget *bullet(const QString &text)
{
    auto *row = new ElegantBulletRow(text);
    row->textLabel()->setTextFormat(Qt::PlainText);
    row->textLabel()->setTextInteractionFlags(Qt::NoTextInteraction);
    return row;
}

// Installs the layout on the box, which then owns it. The box must not have a layout yet, as Qt
// refuses a second one.
QVBoxLayout *column(QWidget *box, int spacing = Style::cardSpacing)
{
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

ElegantCard *card(QWidget *content, std::optional<ElegantTone> border = std::nullopt,
                  ElegantElevation elevation = ElegantElevation::standard)
{
    const int p = Style::cardPadding;
    auto *c = new ElegantCard(content, QMargins(p, p, p, p), elevation);
    // Neutral counts as no accent, so callers can pass a computed tone straight in without testing
    // it first.
    if (border && *border != ElegantTone::neutral)
        c->setAccentColor(elegantToneColor(*border));
    return c;
}

// A caption over its content.
QWidget *section(const QString &caption, const QString &objectName, const QList<QWidget *> &content)
{
    auto *box = new QWidget;
    box->setObjectName(objectName);
    QVBoxLayout *layout = column(box, Style::captionGap);
    auto *heading = new ElegantSectionLabel(caption);
    heading->setObjectName(QStringLiteral("reportSectionHeading"));
    heading->setAccessibleName(caption);
    layout->addWidget(heading);
    for (QWidget *w : content)
        layout->addWidget(w);
    return box;
}

// The id is turned into a path segment before it joins the prefix. If it yields no segment, or
// there is no callback, the tap does nothing, so no route with an empty or raw id is pushed.
void openRoute(const ReportSections::Open &open, const QString &prefix, const QString &id)
{
    if (!open)
        return;
    if (const std::optional<QString> segment = entityIdPathSegment(id))
        open(prefix + *segment);
}

// Builds a card with the name and status on the first line and the metric and horizon on the
// second. One tone, taken from the status, colours both the status text and the card's accent.
QWidget *goalRow(const GoalProgressItem &goal, const QDateTime &now, const ReportSections::Open &open)
{
    const Style style = Style::forWidget();
    const ElegantTone tone = ReportLabels::goalTone(goal.status);
    auto *content = new QWidget;
    QVBoxLayout *layout = column(content, Style::captionGap);
    auto *first = new QHBoxLayout;
    first->setSpacing(Style::chipGap);
    first->addWidget(label(goal.name, style.body, primaryInk(), QStringLiteral("goalName")), 1);
    if (!goal.statusLabel.isEmpty()) {
        // This colour comes from the tone and not from a text role, so it is worked out once and
        // the lambda ignores the widget it is given.
        const QColor ink = elegantToneColor(tone);
        ElegantSurfaceLabel *status = label(
            goal.statusLabel, style.statusLabel, [ink](const QWidget *) { return ink; }, QStringLiteral("goalStatus"));
        status->setWordWrap(false);
        first->addWidget(status, 0, Qt::AlignTop);
    }
    layout->addLayout(first);
    const QString metric = ReportLabels::metricLine(goal);
    const std::optional<QString> horizon = ReportLabels::horizonLabel(goal, now);
    if (!goal.metricName.isEmpty() || horizon) {
        auto *second = new QHBoxLayout;
        second->setSpacing(Style::chipGap);
        if (!goal.metricName.isEmpty()) {
            auto *line = new ElidedText(metric, style.secondary, &AppTheme::txtSecondary, Style::metricLines);
            line->setObjectName(QStringLiteral("goalMetric"));
            second->addWidget(line, 1);
        } else {
            // Without a metric the stretch fills the row, which keeps the horizon at the trailing
            // edge where it stands in other rows.
            second->addStretch(1);
        }
        if (horizon) {
            ElegantSurfaceLabel *h = label(*horizon, style.small, tertiaryInk(), QStringLiteral("goalHorizon"));
            h->setWordWrap(false);
            second->addWidget(h, 0, Qt::AlignTop);
        }
        layout->addLayout(second);
    }
    ElegantCard *row = card(content, tone);
    row->setObjectName(QStringLiteral("reportGoalRow"));
    QString name = goal.name;
    if (!goal.statusLabel.isEmpty())
        name += QStringLiteral(", ") + goal.statusLabel;
    row->setAccessibleName(name);
    // The name says which goal it is and the description adds the rest, for example "success tone,
    // Signups  ·  Target: 50 users, 12d to go". Empty parts are skipped so no stray commas appear.
    QStringList description{ReportLabels::toneWord(tone) + QStringLiteral(" tone")};
    if (!metric.isEmpty())
        description.append(metric);
    if (horizon)
        description.append(*horizon);
    row->setAccessibleDescription(description.join(QStringLiteral(", ")));
    // The callback and id are captured by value. The card outlives this call, and the goal belongs
    // to a report that a later load can replace.
    row->setOnTap([open, id = goal.goalId] { openRoute(open, QStringLiteral("/goals/"), id); });
    return row;
}

// A flat card with 8 px of padding instead of 16, because it sits inside the larger card of
// whatMoved(). A snippet of nothing but spaces is treated as absent and leaves no empty line.
QWidget *noteRow(const WhatMovedNote &note, const ReportSections::Open &open)
{
    const Style style = Style::forWidget();
    auto *content = new QWidget;
    QVBoxLayout *layout = column(content, Style::cardSpacing / 2);
    layout->addWidget(label(note.title, style.body, primaryInk(), QStringLiteral("noteTitle")));
    const QString snippet = note.snippet.value_or(QString()).trimmed();
    if (!snippet.isEmpty()) {
        auto *s = new ElidedText(snippet, style.secondary, &AppTheme::txtSecondary, Style::snippetLines);
        s->setObjectName(QStringLiteral("noteSnippet"));
        layout->addWidget(s);
    }
    const int p = Style::cardSpacing;
    auto *row = new ElegantCard(content, QMargins(p, p, p, p), ElegantElevation::flat);
    row->setObjectName(QStringLiteral("reportNoteRow"));
    row->setAccessibleName(note.title);
    if (!snippet.isEmpty())
        row->setAccessibleDescription(snippet);
    row->setOnTap([open, id = note.id] { openRoute(open, QStringLiteral("/notes/"), id); });
    return row;
}

// Laid out like a note row, with a sentiment chip beside the title. The chip shows the sentiment
// as it was sent, apart from outer spaces; only the choice of tone ignores case.
QWidget *mentionRow(const WhatMovedMention &mention, const ReportSections::Open &open)
{
    const Style style = Style::forWidget();
    auto *content = new QWidget;
    QVBoxLayout *layout = column(content, Style::cardSpacing / 2);
    auto *first = new QHBoxLayout;
    first->setSpacing(Style::chipGap);
    first->addWidget(label(mention.title, style.body, primaryInk(), QStringLiteral("mentionTitle")), 1);
    const QString sentiment = mention.sentiment.value_or(QString()).trimmed();
    if (!sentiment.isEmpty()) {
        first->addWidget(
            chip(sentiment, ReportLabels::sentimentTone(sentiment), false, QStringLiteral("mentionSentiment")), 0,
            Qt::AlignTop);
    }
    layout->addLayout(first);
    const QString snippet = mention.snippet.trimmed();
    if (!snippet.isEmpty()) {
        auto *s = new ElidedText(snippet, style.secondary, &AppTheme::txtSecondary, Style::snippetLines);
        s->setObjectName(QStringLiteral("mentionSnippet"));
        layout->addWidget(s);
    }
    const int p = Style::cardSpacing;
    auto *row = new ElegantCard(content, QMargins(p, p, p, p), ElegantElevation::flat);
    row->setObjectName(QStringLiteral("reportMentionRow"));
    row->setAccessibleName(sentiment.isEmpty() ? mention.title : mention.title + QStringLiteral(", ") + sentiment);
    if (!snippet.isEmpty())
        row->setAccessibleDescription(snippet);
    // A mention has no page of its own here: the tap opens the conversation it came from.
    row->setOnTap([open, id = mention.conversationId] { openRoute(open, QStringLiteral("/conversation/"), id); });
    return row;
}

QWidget *blockCaption(const QString &text)
{
    const Style style = Style::forWidget();
    ElegantSurfaceLabel *caption =
        label(text, style.blockCaption, secondaryInk(), QStringLiteral("reportBlockCaption"));
    return caption;
}

QWidget *touchedSubjectCard(const TouchedSubjectActivity &subject)
{
    const Style style = Style::forWidget();
    auto *content = new QWidget;
    QVBoxLayout *layout = column(content);
    auto *first = new QHBoxLayout;
    first->setSpacing(Style::chipGap);
    first->addWidget(label(subject.subjectName, style.body, primaryInk(), QStringLiteral("touchedName")), 1);
    // Looked up once and used for both the chip and the accessible name, so the two can't
    // disagree.
    const auto relationship = ReportLabels::relationshipChip(subject.relationship);
    if (relationship)
        first->addWidget(chip(relationship->first, relationship->second, false, QStringLiteral("touchedRelationship")),
                         0, Qt::AlignTop);
    layout->addLayout(first);
    const QString headline = subject.briefHeadline.value_or(QString()).trimmed();
    if (!headline.isEmpty())
        layout->addWidget(label(headline, style.secondary, secondaryInk(), QStringLiteral("touchedHeadline")));
    for (const QString &b : subject.briefBullets)
        layout->addWidget(bullet(b));
    if (subject.untracked) {
        ElegantSurfaceLabel *hint = label(QStringLiteral("Not being tracked closely — tap to start tracking."),
                                          style.hint, tertiaryInk(), QStringLiteral("touchedUntracked"));
        // The font is copied, changed and set again, which adds the italics and keeps the size and
        // weight the label already has.
        QFont italic = hint->font();
        italic.setItalic(true);
        hint->setFont(italic);
        layout->addWidget(hint);
    }
    ElegantCard *c = card(content);
    c->setObjectName(QStringLiteral("reportTouchedSubject"));
    c->setAccessibleName(relationship ? subject.subjectName + QStringLiteral(", ") + relationship->first
                                      : subject.subjectName);
    return c;
}

QWidget *actionCard(const NextWeekAction &action)
{
    const Style style = Style::forWidget();
    // One lookup supplies the chip, the card's accent and the start of the accessible name. A
    // critical action, for instance, shows "Now", has the critical accent and is announced as
    // "Now: " and its title.
    const auto [chipLabel, tone] = ReportLabels::actionChip(action.tone);
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Style::rowGap);
    row->addWidget(chip(chipLabel, tone, true, QStringLiteral("actionChip")), 0, Qt::AlignTop);
    auto *text = new QWidget;
    QVBoxLayout *texts = column(text, Style::cardSpacing / 2);
    texts->addWidget(label(action.title, style.body, primaryInk(), QStringLiteral("actionTitle")));
    const QString rationale = action.rationale.trimmed();
    if (!rationale.isEmpty())
        texts->addWidget(label(rationale, style.secondary, secondaryInk(), QStringLiteral("actionRationale")));
    // The stretch gives the text all the width the chip leaves, so long titles wrap beside the
    // chip and not under it.
    row->addWidget(text, 1);
    ElegantCard *c = card(content, tone);
    c->setObjectName(QStringLiteral("reportActionCard"));
    c->setAccessibleName(chipLabel + QStringLiteral(": ") + action.title);
    return c;
}

} // namespace

// The page asks this before it calls whatImSeeing(). Both trim the headline the same way, and a
// change to what one of them treats as blank has to be made in the other too.
bool whatImSeeingHasContent(const WhatImSeeing &seeing)
{
    // A blank headline is shown as nothing: alone it would leave an empty card.
    return !seeing.headline.value_or(QString()).trimmed().isEmpty() || !seeing.bullets.isEmpty();
}

QWidget *whatImSeeing(const WhatImSeeing &seeing)
{
    const Style style = Style::forWidget();
    auto *content = new QWidget;
    QVBoxLayout *layout = column(content);
    const QString headline = seeing.headline.value_or(QString()).trimmed();
    if (!headline.isEmpty())
        layout->addWidget(label(headline, style.heading, primaryInk(), QStringLiteral("seeingHeadline")));
    for (const QString &b : seeing.bullets)
        layout->addWidget(bullet(b));
    return section(QStringLiteral("What I am seeing"), QStringLiteral("reportWhatImSeeing"), {card(content)});
}

// Makes one card for each goal, all measured against the same time. The page calls it only when
// there are goals, as an empty list would show the caption alone.
QWidget *whereYouStand(const WhereYouStand &stand, const QDateTime &now, const Open &open)
{
    QList<QWidget *> rows;
    for (const GoalProgressItem &goal : stand.goals)
        rows.append(goalRow(goal, now, open));
    return section(QStringLiteral("Where you stand"), QStringLiteral("reportWhereYouStand"), rows);
}

// Notes, mentions and counters share a single card, in that order, and each part is left out when
// it has nothing to show.
QWidget *whatMoved(const WhatMoved &moved, const Open &open)
{
    const Style style = Style::forWidget();
    auto *content = new QWidget;
    QVBoxLayout *layout = column(content);
    // Adds a line only when something already stands above it, so the card never begins with a
    // divider. With mentions and counters but no notes, the first call adds nothing and the second
    // adds the one divider.
    const auto divide = [layout] {
        if (layout->count() > 0)
            layout->addWidget(new ElegantDivider);
    };
    if (!moved.notes.isEmpty()) {
        auto *block = new QWidget;
        block->setObjectName(QStringLiteral("reportNotesBlock"));
        QVBoxLayout *b = column(block, Style::cardSpacing / 2);
        b->addWidget(blockCaption(QStringLiteral("Notes")));
        for (const WhatMovedNote &note : moved.notes)
            b->addWidget(noteRow(note, open));
        layout->addWidget(block);
    }
    if (!moved.mentions.isEmpty()) {
        divide();
        auto *block = new QWidget;
        block->setObjectName(QStringLiteral("reportMentionsBlock"));
        QVBoxLayout *b = column(block, Style::cardSpacing / 2);
        b->addWidget(blockCaption(QStringLiteral("Mentions")));
        for (const WhatMovedMention &mention : moved.mentions)
            b->addWidget(mentionRow(mention, open));
        layout->addWidget(block);
    }
    if (const QString counters = ReportLabels::countersLine(moved); !counters.isEmpty()) {
        divide();
        layout->addWidget(label(counters, style.secondary, secondaryInk(), QStringLiteral("reportCounters")));
    }
    return section(QStringLiteral("What moved this period"), QStringLiteral("reportWhatMoved"), {card(content)});
}

// The framing changes only the caption; the cards are built the same way for all framings.
QWidget *whoElseMoved(const WhoElseMoved &others)
{
    QList<QWidget *> cards;
    for (const TouchedSubjectActivity &subject : others.touchedSubjects)
        cards.append(touchedSubjectCard(subject));
    return section(ReportLabels::whoElseCaption(others.framing), QStringLiteral("reportWhoElseMoved"), cards);
}

QWidget *whatIdDoNext(const WhatIdDoNext &next, ReportPeriod period)
{
    const Style style = Style::forWidget();
    QList<QWidget *> cards;
    // With no actions this card stands in for the list and the loop below does nothing, so the
    // section always has something under its caption.
    if (next.actions.isEmpty()) {
        cards.append(card(label(QStringLiteral("I don't have specific suggestions for the next period — the briefing "
                                               "is calm."),
                                style.secondary, secondaryInk(), QStringLiteral("reportCalmNext"))));
    }
    for (const NextWeekAction &action : next.actions)
        cards.append(actionCard(action));
    return section(ReportLabels::nextActionsCaption(period), QStringLiteral("reportWhatIdDoNext"), cards);
}

// Draws placeholder cards in the rough shape of a report, with the same gap between them as
// between real sections. The accessible name on the box tells assistive tools what the wordless
// bars mean.
QWidget *loadingSkeleton()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("reportSkeleton"));
    box->setAccessibleName(QStringLiteral("Loading report"));
    QVBoxLayout *layout = column(box, Style::sectionGap);
    for (int i = 0; i < Style::skeletonCards; ++i) {
        auto *content = new QWidget;
        QVBoxLayout *bars = column(content);
        const int bar = Style::skeletonBar;
        bars->addWidget(new ShimmerLoader(Style::skeletonCaption, bar, AppTheme::radiusSmall));
        // The title bar is half as high again as the others: 12 + 12 / 2 = 18.
        bars->addWidget(new ShimmerLoader(Style::skeletonTitle, bar + bar / 2, AppTheme::radiusSmall));
        bars->addWidget(new ShimmerLoader(std::nullopt, bar, AppTheme::radiusSmall));
        bars->addWidget(new ShimmerLoader(Style::skeletonShortLine, bar, AppTheme::radiusSmall));
        layout->addWidget(card(content));
    }
    return box;
}

// The button gets the callback as it is. In the page that callback starts a new load, which
// replaces this card with the skeleton.
QWidget *errorState(const std::function<void()> &retry)
{
    const Style style = Style::forWidget();
    auto *content = new QWidget;
    QVBoxLayout *layout = column(content);
    layout->addWidget(label(QStringLiteral("I couldn't load this report."), style.heading, primaryInk(),
                            QStringLiteral("errorTitle")));
    layout->addWidget(label(QStringLiteral("Try again in a moment, or check your connection."), style.secondary,
                            secondaryInk(), QStringLiteral("errorText")));
    auto *button = new TextActionButton(QStringLiteral("Try again"), retry);
    button->setObjectName(QStringLiteral("reportRetry"));
    layout->addWidget(button, 0, Qt::AlignLeft);
    ElegantCard *c = card(content);
    c->setObjectName(QStringLiteral("reportError"));
    return c;
}

// Stands in for the sections when the report loaded but has no body. It differs from errorState()
// in offering no retry, and the page still puts the footer beneath it.
QWidget *contentMissingCard()
{
    const Style style = Style::forWidget();
    auto *content = new QWidget;
    QVBoxLayout *layout = column(content);
    layout->addWidget(label(QStringLiteral("I couldn't read this report's body."), style.heading, primaryInk(),
                            QStringLiteral("missingTitle")));
    layout->addWidget(
        label(QStringLiteral("The metadata is here but the saved content didn't parse. The next scheduled "
                             "run will fix this — nothing for you to do."),
              style.secondary, secondaryInk(), QStringLiteral("missingText")));
    ElegantCard *c = card(content);
    c->setObjectName(QStringLiteral("reportContentMissing"));
    return c;
}

// Used when not one section was added, so that a report without news still says so instead of
// showing only its footer.
QWidget *allSectionsEmptyCard()
{
    const Style style = Style::forWidget();
    ElegantCard *c = card(label(QStringLiteral("This period was quiet — no movement worth flagging."), style.secondary,
                                secondaryInk(), QStringLiteral("quietText")));
    c->setObjectName(QStringLiteral("reportQuiet"));
    return c;
}

// The age is written into the text once, as in "Generated 3 hours ago", and moves on only when the
// page builds its view again.
QWidget *generatedAtFooter(const QDateTime &generatedAt, const QDateTime &now)
{
    const Style style = Style::forWidget();
    ElegantSurfaceLabel *footer = label(QStringLiteral("Generated ") + ReportLabels::timeAgo(generatedAt, now),
                                        style.small, tertiaryInk(), QStringLiteral("reportGeneratedAt"));
    footer->setAlignment(Qt::AlignHCenter);
    return footer;
}

} // namespace ReportSections

} // namespace solmek
