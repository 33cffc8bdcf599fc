/*
 * Lays out a report model as a column: a card with totals, an optional summary card, and the list
 * of mentions as rich tiles or compact rows. The constructor settles the list style and the
 * display order first, then builds the sections and a first batch of rows. Further rows are built
 * as they are needed: showing the widget or moving the enclosing scroll bar queues a check, and
 * growIfNeeded() adds a batch while the last row is near the visible part. Taps on rows go through
 * openMentionLink(), which lets only web addresses out of the app.
 */
#include "features/reports/mentions_report_body.h"

#include "features/reports/mentions_report_parts.h"
#include "features/reports/mentions_report_style.h"
#include "kit/clean_container.h"
#include "kit/elegant_card.h"
#include "kit/elided_text.h"
#include "kit/wrap_row_layout.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "theme/glyphs.h"
#include "utils/format_utils.h"
#include "utils/link_classifier.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLocale>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace solmek {

namespace {

using S = MentionsReportStyle;

ElidedText *line(const QString &text, const TextStyle &style, ElidedText::ColorToken color, int lines, QWidget *parent,
                 const char *name)
{
    auto *label = new ElidedText(text, style, color, lines, parent);
    label->setObjectName(QLatin1String(name));
    label->setAccessibleName(text);
    return label;
}

// These share one signature so that they can stand in one table of pills and on both sides of a
// conditional expression. That is why negative() takes a widget it does not use.
QColor tertiary(const QWidget *w) { return AppTheme::txtTertiary(w); }
QColor secondary(const QWidget *w) { return AppTheme::txtSecondary(w); }
QColor positive(const QWidget *w) { return S::positive(w); }
QColor negative(const QWidget *) { return S::negative(); }

CleanContainer *card(QWidget *content, qreal radius, const char *name)
{
    auto *box =
        new CleanContainer(content, QMargins(S::cardPadding, S::cardPadding, S::cardPadding, S::cardPadding), radius);
    box->setObjectName(QLatin1String(name));
    return box;
}

// A missing and an empty sentiment read the same, so the accessible name of a row does not end in
// a bare comma.
QString sentimentWord(const std::optional<QString> &sentiment)
{
    if (!sentiment || sentiment->isEmpty())
        return QStringLiteral("no sentiment");
    return *sentiment;
}

} // namespace

// Returns true only if the host accepted the address. Callers use false to show an error or to
// fall back to another target.
bool openMentionLink(const QString &url)
{
    // Leniently parsed, as links from the server come; only web addresses leave the app.
    const QUrl address = QUrl::fromUserInput(url.trimmed());
    // fromUserInput() turns a bare host name into an http address and an absolute local path into
    // a file address, so the scheme is tested after parsing. The second kind is refused here.
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")) ||
        address.host().isEmpty())
        return false;
    UiHost *host = UiHost::instance();
    return host && host->canOpenExternalUrl(address) && host->openExternalUrl(address);
}

QList<std::pair<QString, int>> MentionsReportBody::platformsByCount(const QMap<QString, int> &byPlatform)
{
    QList<std::pair<QString, int>> out;
    for (auto it = byPlatform.begin(); it != byPlatform.end(); ++it)
        out.append({it.key(), it.value()});
    // QMap iterates in key order and the sort is stable, so platforms with equal counts stay
    // alphabetical: a=2, b=5, c=2 gives b, a, c.
    std::stable_sort(out.begin(), out.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    return out;
}

// The empty test is needed because all_of() is true for an empty range. A single row that is not
// rich puts the whole list in the simple style.
bool MentionsReportBody::allRich(const QList<MentionRowItem> &rows)
{
    return !rows.isEmpty() && std::all_of(rows.begin(), rows.end(), [](const MentionRowItem &r) { return r.isRich(); });
}

// Lower ranks are shown first: negative, positive, neutral, then anything else, including a
// missing sentiment. The comparison is case-sensitive.
int MentionsReportBody::sentimentRank(const std::optional<QString> &sentiment)
{
    const QString s = sentiment.value_or(QString());
    if (s == QLatin1String("negative"))
        return 0;
    if (s == QLatin1String("positive"))
        return 1;
    if (s == QLatin1String("neutral"))
        return 2;
    return 3;
}

// Returns indexes into `rows` and leaves the rows where they are. The stable sort keeps the given
// order within a rank: neutral, negative, missing, negative gives 1, 3, 0, 2.
QList<int> MentionsReportBody::richOrder(const QList<MentionRowItem> &rows)
{
    QList<int> order(rows.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&rows](int a, int b) {
        return sentimentRank(rows.at(a).sentiment) < sentimentRank(rows.at(b).sentiment);
    });
    return order;
}

// Type and score are left out when absent, the platform is not. With type "quoted", platform "web"
// and score 7 the text is "quoted · web · 7/10".
QString MentionsReportBody::metaText(const MentionRowItem &row)
{
    QStringList parts;
    if (row.type)
        parts.append(*row.type);
    parts.append(row.platform);
    if (row.relevanceScore)
        parts.append(QString::number(*row.relevanceScore) + QStringLiteral("/10"));
    return parts.join(QStringLiteral(" · "));
}

QString MentionsReportBody::simpleTitle(const MentionRowItem &row)
{
    // Trimming serves only the test for a blank title; the title itself is returned unchanged.
    if (row.title && !row.title->trimmed().isEmpty())
        return *row.title;
    return QStringLiteral("Untitled mention");
}

MentionsReportBody::MentionsReportBody(MentionsReportViewModel model, EmptyBuilder emptyRows, QWidget *parent)
    : QWidget(parent), m_model(std::move(model)), m_emptyRows(std::move(emptyRows))
{
    setObjectName(QStringLiteral("mentionsReportBody"));
    // m_rich and m_order must be set before the sections are built, because mentionsSection() and
    // buildRowsUpTo() read them.
    m_rich = allRich(m_model.mentions);
    if (m_rich) {
        m_order = richOrder(m_model.mentions);
    } else {
        m_order.resize(m_model.mentions.size());
        // Simple rows keep the order of the model.
        for (int i = 0; i < m_order.size(); ++i)
            m_order[i] = i;
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(S::sectionGap);
    layout->addWidget(headerCard());
    if (QWidget *synthesis = synthesisSection())
        layout->addWidget(synthesis);
    layout->addWidget(mentionsSection());
    // Given more height than it needs, the report keeps its size and the rest stays empty.
    layout->addStretch(1);
    // Comes after mentionsSection(), which sets the layout that the rows go into.
    buildRowsUpTo(S::firstRows);
}

MentionsReportBody::~MentionsReportBody() = default;

QSize MentionsReportBody::sizeHint() const { return layout()->sizeHint(); }

QWidget *MentionsReportBody::headerCard()
{
    const MentionsReportStyle style = S::get();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(S::lineGap);
    auto *top = new QHBoxLayout;
    top->setSpacing(S::pillGap);
    // The total comes from the model and not from the number of rows, so the two can differ.
    const int total = m_model.totalMentions;
    top->addWidget(line(QString::number(total), style.total, AppTheme::txtPrimary, 1, content, "mentionsTotal"), 0,
                   Qt::AlignBottom);
    top->addWidget(line(total == 1 ? QStringLiteral("mention") : QStringLiteral("mentions"), style.totalWord,
                        AppTheme::txtSecondary, 1, content, "mentionsTotalWord"),
                   0, Qt::AlignBottom);
    top->addStretch(1);
    if (!m_model.dateLabel.isEmpty())
        top->addWidget(line(m_model.dateLabel, style.date, AppTheme::txtTertiary, 1, content, "mentionsDateLabel"), 0,
                       Qt::AlignVCenter);
    column->addLayout(top);
    if (m_model.synthesis && m_model.synthesis->counters)
        column->addWidget(countersStrip(*m_model.synthesis->counters, content));
    if (!m_model.byPlatform.isEmpty()) {
        auto *chips = new QWidget(content);
        chips->setObjectName(QStringLiteral("mentionsPlatforms"));
        auto *wrap = new WrapRowLayout(chips, S::pillGap, S::pillGap);
        wrap->setContentsMargins(0, 0, 0, 0);
        for (const auto &[platform, count] : platformsByCount(m_model.byPlatform))
            wrap->addWidget(new MentionPlatformChip(platform, count, chips));
        column->addWidget(chips);
    }
    return card(content, S::cardRadius, "mentionsHeaderCard");
}

QWidget *MentionsReportBody::countersStrip(const MentionsCounters &counters, QWidget *parent)
{
    auto *strip = new QWidget(parent);
    strip->setObjectName(QStringLiteral("mentionsCounters"));
    auto *wrap = new WrapRowLayout(strip, S::pillGap, S::pillGap);
    wrap->setContentsMargins(0, 0, 0, 0);
    // A key that is absent from the map counts as 0, so its pill is still shown and the strip has
    // the same pills for every report.
    const auto typed = [&counters](const char *key) { return counters.byType.value(QLatin1String(key), 0); };
    const auto felt = [&counters](const char *key) { return counters.bySentiment.value(QLatin1String(key), 0); };
    // The urgent pill changes with its count: at 0 it is tertiary and plain, from 1 on it has the
    // negative colour and the highlight.
    const bool urgent = counters.urgent > 0;
    struct Pill {
        const char *label;
        int count;
        MentionCounterPill::ColorToken color;
        bool highlighted;
    };
    for (const Pill &pill :
         {Pill{"Casual", typed("casual"), tertiary, false}, Pill{"Quoted", typed("quoted"), secondary, false},
          Pill{"Featured", typed("featured"), secondary, false},
          Pill{"Development", typed("developmental"), secondary, false},
          Pill{"Positive", felt("positive"), positive, false}, Pill{"Negative", felt("negative"), negative, false},
          Pill{"Urgent", counters.urgent, urgent ? negative : tertiary, urgent}})
        wrap->addWidget(
            new MentionCounterPill(QLatin1String(pill.label), pill.count, pill.color, pill.highlighted, strip));
    return strip;
}

// A non-empty executive summary comes first, then the card for a pending one. The result is null
// when there is neither, and the constructor then adds nothing.
QWidget *MentionsReportBody::synthesisSection()
{
    const MentionsReportStyle style = S::get();
    const std::optional<MentionsSynthesis> &synthesis = m_model.synthesis;
    if (synthesis && synthesis->executiveSummary && !synthesis->executiveSummary->isEmpty()) {
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(S::smallGap);
        column->addWidget(line(QStringLiteral("What I am seeing"), style.heading, AppTheme::txtPrimary, 1, content,
                               "mentionsSummaryHeading"));
        column->addWidget(
            line(*synthesis->executiveSummary, style.summary, AppTheme::txtPrimary, 0, content, "mentionsSummary"));
        if (synthesis->composedAt) {
            // Shown in local time; the pattern's AM/PM stays English.
            const QString at =
                QLocale::c().toString(synthesis->composedAt->toLocalTime().time(), QStringLiteral("h:mm AP"));
            column->addWidget(line(QStringLiteral("Summary updated ") + at, style.updated, AppTheme::txtTertiary, 1,
                                   content, "mentionsSummaryUpdated"));
        }
        return card(content, S::cardRadius, "mentionsSummaryCard");
    }
    if (m_model.pendingNote && !m_model.pendingNote->isEmpty()) {
        // The pending note only decides whether this card appears; the text shown is the fixed
        // preparingText.
        auto *text = line(MentionsReportViewModel::preparingText, style.pending, AppTheme::txtSecondary, 0, nullptr,
                          "mentionsPending");
        return card(text, S::cardRadius, "mentionsPendingCard");
    }
    return nullptr;
}

QWidget *MentionsReportBody::mentionsSection()
{
    // Returns before m_rowLayout is assigned, and buildRowsUpTo() adds no rows while that is null.
    if (m_model.mentions.isEmpty()) {
        QWidget *empty = m_emptyRows ? m_emptyRows() : new QWidget;
        // A name chosen by the caller's builder is kept.
        if (empty->objectName().isEmpty())
            empty->setObjectName(QStringLiteral("mentionsEmpty"));
        return empty;
    }
    const MentionsReportStyle style = S::get();
    auto *section = new QWidget;
    section->setObjectName(m_rich ? QStringLiteral("mentionsRichList") : QStringLiteral("mentionsSimpleList"));
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(S::tileGap);
    if (m_rich) {
        column->addWidget(
            line(QStringLiteral("All mentions (") + QString::number(m_model.mentions.size()) + QStringLiteral(")"),
                 style.heading, AppTheme::txtPrimary, 1, section, "mentionsAllHeading"));
        // Rich tiles go straight into the section's column, below the heading and spaced by
        // tileGap.
        m_rowLayout = column;
        return section;
    }
    auto *rows = new QWidget;
    // Simple rows get a layout of their own inside one card, without margins or spacing, so that
    // the stripes of neighbouring rows meet.
    m_rowLayout = new QVBoxLayout(rows);
    m_rowLayout->setContentsMargins(0, 0, 0, 0);
    m_rowLayout->setSpacing(0);
    auto *list = new CleanContainer(rows, QMargins(), S::cardRadius);
    list->setObjectName(QStringLiteral("mentionsSimpleCard"));
    column->addWidget(list);
    return section;
}

// `count` is the wanted total, not the number to add, and is capped at the number of mentions.
// Rows already built stay as they are, so a smaller count does nothing.
void MentionsReportBody::buildRowsUpTo(int count)
{
    if (!m_rowLayout)
        return;
    const int target = std::min<int>(count, int(m_order.size()));
    while (m_rows.size() < target) {
        // The number of rows built is also the next display position; m_order translates it into
        // an index in the model. Striping follows the position, so rows 0, 2, 4 are striped.
        const int position = int(m_rows.size());
        const MentionRowItem &row = m_model.mentions.at(m_order.at(position));
        ElegantCard *widget = m_rich ? richTile(row) : simpleRow(row, position % 2 == 0);
        m_rowLayout->addWidget(widget);
        m_rows.append(widget);
    }
}

ElegantCard *MentionsReportBody::richTile(const MentionRowItem &row)
{
    const MentionsReportStyle style = S::get();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(S::smallGap);
    auto *top = new QHBoxLayout;
    top->setSpacing(S::pillGap);
    top->addWidget(new MentionSentimentDot(row.sentiment, S::dot, content), 0, Qt::AlignVCenter);
    const QString author = row.author.value_or(QStringLiteral("Unknown"));
    top->addWidget(line(author, style.author, AppTheme::txtPrimary, 1, content, "mentionAuthor"), 1);
    top->addWidget(line(metaText(row), style.meta, AppTheme::txtTertiary, 1, content, "mentionMeta"), 0,
                   Qt::AlignRight | Qt::AlignVCenter);
    column->addLayout(top);
    if (row.content && !row.content->isEmpty())
        column->addWidget(line(*row.content, style.content, AppTheme::txtSecondary, 0, content, "mentionContent"));
    if (row.rationale && !row.rationale->isEmpty()) {
        ElidedText *why = line(*row.rationale, style.rationale, AppTheme::txtTertiary, 0, content, "mentionRationale");
        why->setItalic(true);
        column->addWidget(why);
    }
    auto *tile = new ElegantCard(content, QMargins(S::tilePadding, S::tilePadding, S::tilePadding, S::tilePadding),
                                 ElegantElevation::standard);
    tile->setObjectName(QStringLiteral("mentionRow"));
    tile->setAccessibleName(author + QStringLiteral(", ") + sentimentWord(row.sentiment));
    if (row.url && !row.url->isEmpty()) {
        tile->setAccessibleDescription(QStringLiteral("Opens the source"));
        // The handler holds its own copy of the address and does not refer to `row`.
        tile->setOnTap([url = *row.url] { openMentionLink(url); });
    }
    return tile;
}

ElegantCard *MentionsReportBody::simpleRow(const MentionRowItem &row, bool striped)
{
    const MentionsReportStyle style = S::get();
    auto *content = new QWidget;
    auto *line0 = new QHBoxLayout(content);
    line0->setContentsMargins(0, 0, 0, 0);
    // The dot, the icon, the texts and the trailing glyph are laid out in one line, and only the
    // texts take up spare width.
    line0->setSpacing(S::rowGap);
    // The dot and icon sit on the title's first line.
    const int firstLine = QFontMetrics(style.title.font()).height();
    line0->addWidget(new MentionSentimentDot(row.sentiment, firstLine, content), 0, Qt::AlignTop);
    auto *icon = MentionIcon::forPlatform(row.platform, S::platformIcon, content);
    // The icon's box is at least one title line high, so a small icon keeps the height of the line
    // beside it.
    icon->setFixedHeight(std::max(firstLine, int(S::platformIcon)));
    line0->addWidget(icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(S::smallGap / 2);
    const QString title = simpleTitle(row);
    texts->addWidget(line(title, style.title, AppTheme::txtPrimary, S::titleLines, content, "mentionTitle"));
    if (row.snippet)
        texts->addWidget(
            line(*row.snippet, style.snippet, AppTheme::txtSecondary, S::snippetLines, content, "mentionSnippet"));
    texts->addWidget(
        line(formatRelativeTime(row.createdAt), style.time, AppTheme::txtTertiary, 1, content, "mentionTime"));
    line0->addLayout(texts, 1);
    const bool hasUrl = row.url && !row.url->isEmpty();
    const bool hasId = row.id && !row.id->isEmpty();
    // The trailing glyph tells where a tap leads: out of the app if there is an address, otherwise
    // on to the conversation. A row with neither has no glyph and no tap handler.
    if (hasUrl || hasId)
        line0->addWidget(new MentionIcon(hasUrl ? Glyph::externalLink : Glyph::chevronRight, S::trailingIcon, content),
                         0, Qt::AlignVCenter);
    auto *widget = new MentionSimpleRow(content, striped);
    widget->setAccessibleName(title + QStringLiteral(", ") + sentimentWord(row.sentiment));
    if (hasUrl || hasId) {
        widget->setAccessibleDescription(hasUrl ? QStringLiteral("Opens the source")
                                                : QStringLiteral("Opens the conversation"));
        const QPointer<MentionSimpleRow> self(widget);
        // Tries the address first and opens the conversation only if there is none or it could not
        // be opened. The row is checked again before the router is used, since it may be gone or
        // hidden by then.
        widget->setOnTap([self, url = row.url, id = row.id] {
            if (url && !url->isEmpty() && openMentionLink(*url))
                return;
            if (!id || id->isEmpty() || !self || !self->isVisible())
                return;
            // The id is one encoded segment: it cannot reach another route.
            const std::optional<QString> segment = entityIdPathSegment(*id);
            UrlRouter *router = UrlRouter::of(self);
            if (segment && router)
                router->push(QStringLiteral("/conversation/") + *segment);
        });
    }
    return widget;
}

// The parents are searched here because the constructor can run before the widget is placed in a
// page. A check that was skipped while the widget was hidden is queued again.
void MentionsReportBody::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    watchScroll();
    queueGrow();
}

// Finds the nearest enclosing scroll area and listens to its vertical bar. Nothing happens while
// the known area is still an ancestor, so the signals are not connected twice.
void MentionsReportBody::watchScroll()
{
    if (m_area && m_area->isAncestorOf(this))
        return;
    // The page may have moved the body into another scroll area (a wide or narrow layout).
    if (m_area)
        m_area->verticalScrollBar()->disconnect(this);
    m_area = nullptr;
    for (QWidget *p = parentWidget(); p; p = p->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(p)) {
            m_area = area;
            connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { queueGrow(); });
            // The range changes when the content or the viewport changes height, which can bring
            // the last row near the view without any scrolling.
            connect(area->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { queueGrow(); });
            return;
        }
    }
}

// The flag merges a burst of scroll signals into one check on the next pass of the event loop.
// With `this` as the timer's context, the check is dropped if the widget is destroyed first.
void MentionsReportBody::queueGrow()
{
    if (m_growQueued || m_rows.size() >= m_order.size())
        return;
    m_growQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_growQueued = false;
        growIfNeeded();
    });
}

void MentionsReportBody::growIfNeeded()
{
    if (m_rows.isEmpty() || m_rows.size() >= m_order.size() || !isVisible())
        return;
    // mapTo() needs an ancestor of the row, so the scroll area is confirmed before it is used for
    // measuring. If there is none, the window takes its place.
    watchScroll();
    QWidget *last = m_rows.last();
    // Build on while the last row is less than a view height below the visible part.
    QWidget *view = m_area ? m_area->viewport() : window();
    // The bottom edge of the last row, measured from the top of the view. With a view 600 high,
    // 1150 leads to another batch and 1300 stops.
    const int bottom = last->mapTo(view, QPoint(0, last->height())).y();
    if (bottom > 2 * view->height())
        return;
    buildRowsUpTo(int(m_rows.size()) + S::moreRows);
    // The next check runs from the event loop and not in a loop here, so that rows are added one
    // batch at a time and the new ones can be laid out before they are measured.
    queueGrow();
}

} // namespace solmek
