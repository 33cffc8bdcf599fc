/*
 * Builds the widgets the report list is made of: subject and goal cards with period rows,
 * collapsible region sections, special report cards, and the loading, error and empty views. Data
 * comes in through constructors and builder functions, and taps go out through the callbacks
 * passed along with it, so nothing here loads or navigates by itself. A card builds its period
 * rows at once, while a region section builds its cards on the first opening, from the rows and
 * indexes it keeps. Period rows and region headers also mark themselves with a property by which
 * the accessibility factories recognise them.
 */
#include "features/reports/reports_page_parts.h"

#include "features/reports/reports_page_style.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elided_text.h"
#include "kit/kit_accessible.h"
#include "kit/loading_indicators.h"
#include "kit/text_capitals.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "theme/strip_palette.h"

#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace {

// The header's constructor sets this property and regionHeaderFactory() looks for it. The casts to
// RegionHeader rest on that, so no other widget may carry it.
const char *const kRegionMarker = "reportsRegionHeader";

// A region header as assistive technology reads it: a button that is expanded or collapsed.
class RegionHeaderAccessible : public KitAccessibleWidget {
public:
    explicit RegionHeaderAccessible(QWidget *w) : KitAccessibleWidget(w, QAccessible::Button) {}
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Read at each query, so the answer follows setExpanded(). Exactly one of expanded and
        // collapsed is set.
        const bool expanded = static_cast<RegionHeader *>(widget())->isExpanded();
        s.expandable = true;
        s.expanded = expanded;
        s.collapsed = !expanded;
        return s;
    }
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        // Press comes first, ahead of what QAccessibleWidget lists for itself, such as taking the
        // focus.
        names.prepend(pressAction());
        return names;
    }
    // A press goes through click(), so it emits the same signal as a mouse click, and a disabled
    // button ignores it.
    void runAction(const QString &name) override
    {
        if (name == pressAction())
            static_cast<QAbstractButton *>(widget())->click();
        else
            KitAccessibleWidget::runAction(name);
    }
};

QAccessibleInterface *regionHeaderFactory(const QString &, QObject *object)
{
    // Qt asks an installed factory about other objects too, so one without the marker gets null
    // and is left to the remaining factories. A property that was not set reads as an invalid
    // QVariant, whose toBool() is false.
    if (!object || !object->isWidgetType() || !object->property(kRegionMarker).toBool())
        return nullptr;
    return new RegionHeaderAccessible(static_cast<QWidget *>(object));
}

// Set by the constructor of ReportStripRow and tested by stripRowFactory(); StripRowAccessible
// casts to ReportStripRow on the strength of it.
const char *const kStripMarker = "reportsStripRow";

// A period row: a button that opens its report, or a dead one reported unavailable; the live
// archive row opens nothing, so it reads as text rather than as a button that does nothing.
class StripRowAccessible : public KitAccessibleWidget {
public:
    explicit StripRowAccessible(QWidget *w) : KitAccessibleWidget(w, QAccessible::Button) {}
    QAccessible::Role role() const override { return opensNothing() ? QAccessible::StaticText : QAccessible::Button; }
    QStringList actionNames() const override
    {
        // A live archive row offers no actions at all. A row without a report still lists press,
        // but it is disabled, so click() has no effect there.
        if (opensNothing())
            return {};
        QStringList names = QAccessibleWidget::actionNames();
        names.prepend(pressAction());
        return names;
    }
    void runAction(const QString &name) override
    {
        if (name == pressAction() && !opensNothing())
            static_cast<QAbstractButton *>(widget())->click();
        else
            KitAccessibleWidget::runAction(name);
    }

private:
    // An archive of 5 reports is live but does not open, so this is true. An archive of 0 and a
    // missing period are not live, so it is false and the row stays a disabled button.
    bool opensNothing() const
    {
        const auto *row = static_cast<const ReportStripRow *>(widget());
        return row->isLive() && !row->opens();
    }
};

QAccessibleInterface *stripRowFactory(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType() || !object->property(kStripMarker).toBool())
        return nullptr;
    return new StripRowAccessible(static_cast<QWidget *>(object));
}

// The open marker, in the secondary text colour of the theme at paint time.
class OpenMarker : public QWidget {
public:
    explicit OpenMarker(QWidget *parent) : QWidget(parent)
    {
        setFixedSize(ReportsPageStyle::glyph, ReportsPageStyle::glyph);
        // Mouse events go to the row or card beneath the marker.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        DecorativeGlyph::mark(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        LucideIcon::paint(p, QRectF(rect()), Glyph::arrowUpRight, ReportsPageStyle::glyph,
                          AppTheme::txtSecondary(this));
    }
};

// A card's coloured stripe along its left edge.
class Stripe : public QWidget {
public:
    // Keeps the base colour; stripInk() turns it into the drawn one at each paint, so the result
    // is not frozen at construction.
    Stripe(QColor color, QWidget *parent) : QWidget(parent), m_color(color)
    {
        setFixedWidth(ReportsPageStyle::stripe);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(stripInk(m_color, this));
        // A radius of half the width rounds both ends into half circles.
        p.drawRoundedRect(QRectF(rect()), ReportsPageStyle::stripe / 2.0, ReportsPageStyle::stripe / 2.0);
    }

private:
    QColor m_color;
};

QVBoxLayout *column(QWidget *w, int spacing = 0)
{
    auto *layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

// The accessible name holds the whole content, so a text that is cut short on screen can still be
// read out in full.
ElidedText *makeText(const QString &content, const TextStyle &style, ElidedText::ColorToken color, int lines,
                     QWidget *parent, const char *name)
{
    auto *label = new ElidedText(content, style, color, lines, parent);
    label->setObjectName(QLatin1String(name));
    label->setAccessibleName(content);
    return label;
}

// Puts the gap inside a holder as its bottom margin, so a card and the room below it form one item
// of the outer layout. The widget becomes the holder's child.
QWidget *spaced(QWidget *w, int gap)
{
    auto *holder = new QWidget;
    auto *layout = column(holder);
    layout->setContentsMargins(0, 0, 0, gap);
    layout->addWidget(w);
    return holder;
}

// A narrow centred card of a state.
QWidget *stateCard(QWidget *content, const char *name)
{
    const int pad = ReportsPageStyle::cardPadding;
    auto *card = new ElegantCard(content, QMargins(pad, pad, pad, pad));
    card->setObjectName(QLatin1String(name));
    card->setMaximumWidth(ReportsPageStyle::stateCardWidth);
    // The holder is returned in place of the card, so the caller adds one full-width item; the
    // object name sits on the card inside it.
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    // The card takes the room up to its width; the sides share what is left.
    row->addStretch(1);
    row->addWidget(card, ReportsPageStyle::stateCardStretch);
    row->addStretch(1);
    return holder;
}

} // namespace

// ---- the compile button ----

CompileButton::CompileButton(bool compiling, CompileAction onCompile, QWidget *parent)
    : QWidget(parent), m_compiling(compiling)
{
    // Busy or idle is settled at construction, and the page builds a new button when m_compiling
    // changes. A busy button is given no action, so pressing it starts nothing.
    setObjectName(QStringLiteral("reportsCompile"));
    auto *layout = column(this);
    const QString label = QStringLiteral("Compile mine now");
    m_button = new PrimaryButton(compiling ? QString() : label, {}, this);
    m_button->setObjectName(QStringLiteral("reportsCompileButton"));
    // Set in both states, because the busy button has no text for a screen reader to use.
    m_button->setAccessibleName(label);
    if (compiling) {
        m_button->setAccessibleDescription(QStringLiteral("Compiling"));
        m_spinner = new LoadingIndicator(m_button);
        m_spinner->setFixedSize(ReportsPageStyle::spinner, ReportsPageStyle::spinner);
        auto *centre = new QHBoxLayout(m_button);
        centre->setContentsMargins(0, 0, 0, 0);
        centre->addWidget(m_spinner, 0, Qt::AlignCenter);
        // The busy button has no text to take its width from, so the room of the label is set
        // aside: a label 130 pixels wide with a padding of 16 would keep at least 130 + 2 * 16 =
        // 162.
        m_button->setMinimumWidth(m_button->fontMetrics().horizontalAdvance(label) + 2 * ReportsPageStyle::cardPadding);
    } else {
        // The button hands itself over as the anchor, at which the page opens its period menu.
        m_button->setOnPressed([this, onCompile = std::move(onCompile)] {
            if (onCompile)
                onCompile(m_button);
        });
    }
    layout->addWidget(m_button);
}

// ---- strip rows ----

QString ReportStripRow::summaryText(const std::optional<ReportSlot> &slot, std::optional<qint64> olderCount)
{
    // A set count marks the archive row and wins over the slot: 1 gives "1 older report in the
    // archive", 3 gives "3 older reports in the archive", and 0 or less gives "None yet".
    if (olderCount) {
        if (*olderCount <= 0)
            return QStringLiteral("None yet");
        return QString::number(*olderCount) +
               (*olderCount == 1 ? QStringLiteral(" older report") : QStringLiteral(" older reports")) +
               QStringLiteral(" in the archive");
    }
    // A period without a report shows a dash instead of dropping its row, so the rows of a card
    // keep their places.
    return slot ? slot->summary : QStringLiteral("—");
}

// Callers pass either a slot, for a period, or a count, for the archive, and std::nullopt for the
// other. Three states follow: a period with a report is live and opens, an archive above 0 is live
// but opens nothing, and the rest are dimmed and disabled.
ReportStripRow::ReportStripRow(const QString &label, const std::optional<ReportSlot> &slot,
                               std::optional<qint64> olderCount, QColor color, OpenReport open, QWidget *parent)
    : KitButton(parent), m_color(color)
{
    setProperty(kStripMarker, true);
    // A function static is initialised once, so the factory is installed with the first row and
    // not again for later ones.
    static const bool installed = [] {
        QAccessible::installFactory(&stripRowFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("reportStrip"));
    m_live = slot.has_value() || (olderCount && *olderCount > 0);
    m_summary = summaryText(slot, olderCount);
    const ReportsPageStyle style = ReportsPageStyle::get();
    auto *row = new QHBoxLayout(this);
    const int pad = ReportsPageStyle::stripPadding;
    // The left margin is wider by the stripe that paintEvent() draws there, which keeps the label
    // clear of it.
    row->setContentsMargins(pad + ReportsPageStyle::stripe, pad, pad, pad);
    row->setSpacing(ReportsPageStyle::cardSpacing);
    auto *name = makeText(label, style.stripLabel, m_live ? AppTheme::txtPrimary : AppTheme::txtTertiary, 1, this,
                          "reportStripLabel");
    // One fixed width for the labels lines up the summaries down the card.
    name->setFixedWidth(ReportsPageStyle::stripLabelWidth);
    row->addWidget(name, 0, Qt::AlignTop);
    row->addWidget(makeText(m_summary, style.stripSummary, m_live ? AppTheme::txtSecondary : AppTheme::txtTertiary,
                            ReportsPageStyle::stripSummaryLines, this, "reportStripSummary"),
                   1);
    // Only a report opens; the archive has no page of its own yet, so a live archive row takes
    // a tap and does nothing.
    m_opens = m_live && slot.has_value();
    if (m_opens) {
        row->addWidget(new OpenMarker(this), 0, Qt::AlignVCenter);
        // The id is copied, because slot refers to the caller's data, which may be gone by the
        // time of the click.
        connect(this, &QAbstractButton::clicked, this, [open = std::move(open), id = slot->id] {
            if (open)
                open(id);
        });
    }
    // A disabled button emits no clicks and gets no hover overlay in paintEvent(). A live archive
    // row stays enabled but takes no focus, so the Tab key passes it by.
    setEnabled(m_live);
    setFocusPolicy(m_opens ? Qt::StrongFocus : Qt::NoFocus);
    setText(label);
    // Read as one phrase, such as "Older reports, None yet".
    setAccessibleName(label + QStringLiteral(", ") + m_summary);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ReportStripRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppTheme::bgSecondary(this));
    p.drawRoundedRect(QRectF(rect()), ReportsPageStyle::stripe, ReportsPageStyle::stripe);
    // The drawn colour is worked out first, and a row without a report then gets the dimmed alpha
    // on that result. The stripe is painted after the background, which would otherwise cover it.
    QColor stripe = stripInk(m_color, this);
    if (!m_live)
        stripe.setAlphaF(ReportsPageStyle::dimmedStripe);
    p.setBrush(stripe);
    p.drawRect(QRect(0, 0, ReportsPageStyle::stripe, height()));
    if (isEnabled())
        paintHoverOverlay(p, ReportsPageStyle::stripe);
}

// ---- subject and goal cards ----

QString ReportRowCard::humanCategory(const QString &category)
{
    static const QList<std::pair<QString, QString>> names{
        {QStringLiteral("PERSON"), QStringLiteral("Person")},
        {QStringLiteral("ORGANIZATION"), QStringLiteral("Organization")},
        {QStringLiteral("REGION"), QStringLiteral("Region")},
        {QStringLiteral("SELF"), QStringLiteral("You")},
        {QStringLiteral("EVENT"), QStringLiteral("Event")},
        {QStringLiteral("PHENOMENON"), QStringLiteral("Phenomenon")},
        {QStringLiteral("TOPIC"), QStringLiteral("Topic")},
    };
    // Compared in upper case, so "person" and "PERSON" both give "Person", and "self" gives "You".
    // An unknown category comes back in its own spelling.
    const QString upper = category.toUpper();
    for (const auto &[wire, name] : names) {
        if (wire == upper)
            return name;
    }
    return category;
}

// The subject's id, not its name, keys the card's colour. An empty category becomes an empty
// subtitle, and the constructor then leaves that line out.
ReportRowCard *ReportRowCard::forSubject(const SubjectReportRow &row, const OpenReport &open, QWidget *parent)
{
    auto *card = new ReportRowCard(row.subjectId, row.subjectName,
                                   row.subjectCategory.isEmpty() ? QString() : humanCategory(row.subjectCategory),
                                   row.yesterday, row.lastWeek, row.lastMonth, row.olderCount, open, parent);
    card->setObjectName(QStringLiteral("reportSubjectCard"));
    return card;
}

// The prefix goes only before a real anchor name, as in "on Vijayawada Central"; without the test
// a goal lacking an anchor would show a bare "on ".
ReportRowCard *ReportRowCard::forGoal(const GoalReportRow &row, const OpenReport &open, QWidget *parent)
{
    auto *card =
        new ReportRowCard(row.goalId, row.goalName,
                          row.anchorSubjectName.isEmpty() ? QString() : QStringLiteral("on ") + row.anchorSubjectName,
                          row.yesterday, row.lastWeek, row.lastMonth, row.olderCount, open, parent);
    card->setObjectName(QStringLiteral("reportGoalCard"));
    return card;
}

// Shared by subject and goal cards. One colour is taken from the key and handed to each of the
// four rows, so their stripes match.
ReportRowCard::ReportRowCard(const QString &key, const QString &title, const QString &subtitle,
                             const std::optional<ReportSlot> &yesterday, const std::optional<ReportSlot> &lastWeek,
                             const std::optional<ReportSlot> &lastMonth, qint64 olderCount, const OpenReport &open,
                             QWidget *parent)
    : ElegantCard(parent), m_title(title)
{
    const ReportsPageStyle style = ReportsPageStyle::get();
    const QColor color = stripColorFor(key);
    auto *content = new QWidget(this);
    auto *layout = column(content, ReportsPageStyle::stripGap);
    layout->addWidget(makeText(title, style.cardTitle, AppTheme::txtPrimary, ReportsPageStyle::titleLines, content,
                               "reportCardTitle"));
    if (!subtitle.isEmpty())
        layout->addWidget(
            makeText(subtitle, style.cardSubtitle, AppTheme::txtSecondary, 1, content, "reportCardSubtitle"));
    layout->addSpacing(ReportsPageStyle::stripGap);
    // It captures by reference, which holds because it is called within this constructor alone.
    // m_strips receives the rows in the order they stand on the card, top to bottom.
    const auto add = [&](const QString &label, const std::optional<ReportSlot> &slot, std::optional<qint64> older) {
        auto *strip = new ReportStripRow(label, slot, older, color, open, content);
        m_strips.append(strip);
        layout->addWidget(strip);
    };
    add(QStringLiteral("Yesterday"), yesterday, std::nullopt);
    add(QStringLiteral("Last Week"), lastWeek, std::nullopt);
    add(QStringLiteral("Last Month"), lastMonth, std::nullopt);
    // A count and no slot make this the archive row; the three calls above pass a slot and no
    // count.
    add(QStringLiteral("Older reports"), std::nullopt, olderCount);
    const int pad = ReportsPageStyle::cardPadding;
    setPadding(QMargins(pad, pad, pad, pad));
    setChild(content);
    setAccessibleName(subtitle.isEmpty() ? title : title + QStringLiteral(", ") + subtitle);
}

// ---- region sections ----

RegionHeader::RegionHeader(const QString &state, int count, QWidget *parent) : KitButton(parent)
{
    setProperty(kRegionMarker, true);
    static const bool installed = [] {
        QAccessible::installFactory(&regionHeaderFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("reportRegionHeader"));
    const ReportsPageStyle style = ReportsPageStyle::get();
    auto *row = new QHBoxLayout(this);
    const int pad = ReportsPageStyle::cardPadding;
    row->setContentsMargins(pad, ReportsPageStyle::stripPadding, pad, ReportsPageStyle::stripPadding);
    auto *texts = new QWidget(this);
    auto *layout = column(texts);
    layout->addWidget(makeText(state, style.regionTitle, AppTheme::txtPrimary, 1, texts, "reportRegionName"));
    const QString counted = RegionSection::countText(count);
    layout->addWidget(makeText(counted, style.regionCount, AppTheme::txtSecondary, 1, texts, "reportRegionCount"));
    row->addWidget(texts, 1);
    // Room for the glyph that paintEvent() draws at the right edge. The glyph is not a widget, so
    // the layout knows nothing of it, and a long state name would otherwise run underneath.
    row->addSpacing(ReportsPageStyle::glyph + ReportsPageStyle::cardSpacing);
    setText(state);
    setAccessibleName(state + QStringLiteral(", ") + counted);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// An unchanged value returns early, so assistive technology is told about real changes alone.
void RegionHeader::setExpanded(bool expanded)
{
    if (m_expanded == expanded)
        return;
    m_expanded = expanded;
    update();
    // These flags name what changed, not the new values, so both are true whichever way the header
    // went. The new values come from RegionHeaderAccessible::state(), which is why m_expanded is
    // set before the event goes out.
    QAccessible::State changed;
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void RegionHeader::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppTheme::bdrLight(this), 1));
    p.setBrush(AppTheme::bgCard(this));
    // Moved in by half a pixel, because a pen is centred on its path: the border, 1 wide, then
    // falls on whole pixels and is not cut off at the widget's edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), ReportsPageStyle::stripe,
                      ReportsPageStyle::stripe);
    paintHoverOverlay(p, ReportsPageStyle::stripe);
    const int g = ReportsPageStyle::glyph;
    // Right-aligned inside the padding and centred in height. With a width of 400, a height of 50,
    // and padding and glyph both 16, the box would start at x = 368 and y = 17.
    const QRectF box(width() - ReportsPageStyle::cardPadding - g, (height() - g) / 2.0, g, g);
    LucideIcon::paint(p, box, m_expanded ? Glyph::chevronUp : Glyph::arrowUpRight, g, AppTheme::txtSecondary(this));
}

// 1 gives "1 Subject", while 0 and 2 give "0 Subjects" and "2 Subjects".
QString RegionSection::countText(int count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" Subject") : QStringLiteral(" Subjects"));
}

// Builds the header alone and keeps the group, the rows and the callback for buildBody(). The
// group's indexes count into subjects, so both must belong together, as they do in
// ReportsPage::buildSubjects().
RegionSection::RegionSection(const ReportStateGroup &group, const QList<SubjectReportRow> &subjects, OpenReport open,
                             QWidget *parent)
    : QWidget(parent), m_group(group), m_rows(subjects), m_open(std::move(open))
{
    setObjectName(QStringLiteral("reportRegionSection"));
    auto *layout = column(this);
    m_header = new RegionHeader(group.name, group.subjectCount, this);
    connect(m_header, &QAbstractButton::clicked, this, [this] { toggle(); });
    layout->addWidget(m_header);
}

// The first opening builds the body; later toggles hide and show the same widget. The last line
// uses m_body without a check, so the header has to start collapsed, which makes the first toggle
// an opening one.
void RegionSection::toggle()
{
    const bool open = !m_header->isExpanded();
    if (open && !m_body)
        buildBody();
    m_header->setExpanded(open);
    m_body->setVisible(open);
}

// Meant to run once, which toggle() ensures by testing m_body; a second run would add another body
// below the first.
void RegionSection::buildBody()
{
    const ReportsPageStyle style = ReportsPageStyle::get();
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("reportRegionBody"));
    auto *layout = column(m_body);
    layout->setContentsMargins(0, ReportsPageStyle::districtGap, 0, 0);
    for (const ReportDistrictGroup &district : m_group.districts) {
        layout->addWidget(paintInCapitals(
            makeText(district.name, style.caption, AppTheme::txtTertiary, 1, m_body, "reportDistrictName")));
        layout->addSpacing(ReportsPageStyle::districtGap);
        // Each index has to lie within m_rows, since at() does no more than assert the range. The
        // callback is passed on by reference and copied into each row that opens.
        for (int index : district.rows)
            layout->addWidget(spaced(ReportRowCard::forSubject(m_rows.at(index), m_open), ReportsPageStyle::cardGap));
    }
    // The local named layout hides QWidget::layout(), hence the this->. The cast holds because
    // column() made the section's layout in the constructor.
    static_cast<QVBoxLayout *>(this->layout())->addWidget(m_body);
}

// ---- special cards ----

ReportSpecialCard::ReportSpecialCard(const SpecialReportItem &item, std::function<void()> onTap, QWidget *parent)
    : ElegantCard(parent)
{
    setObjectName(QStringLiteral("reportSpecialCard"));
    const ReportsPageStyle style = ReportsPageStyle::get();
    auto *content = new QWidget(this);
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(ReportsPageStyle::cardSpacing);
    row->addWidget(new Stripe(stripColorFor(item.id), content));
    auto *texts = new QWidget(content);
    auto *layout = column(texts, ReportsPageStyle::stripGap);
    layout->addWidget(paintInCapitals(
        makeText(item.capabilityLabel, style.caption, AppTheme::txtTertiary, 1, texts, "reportSpecialLabel")));
    layout->addWidget(makeText(item.title, style.cardTitle, AppTheme::txtPrimary, ReportsPageStyle::titleLines, texts,
                               "reportSpecialTitle"));
    // An absent and an empty subtitle count as the same, both for the extra line and for the
    // accessible name below.
    const bool hasSubtitle = item.subtitle && !item.subtitle->isEmpty();
    if (hasSubtitle)
        layout->addWidget(makeText(*item.subtitle, style.cardSubtitle, AppTheme::txtSecondary,
                                   ReportsPageStyle::titleLines, texts, "reportSpecialSubtitle"));
    row->addWidget(texts, 1);
    row->addWidget(new OpenMarker(content), 0, Qt::AlignVCenter);
    const int pad = ReportsPageStyle::cardPadding;
    setPadding(QMargins(pad, pad, pad, pad));
    setChild(content);
    setAccessibleName(hasSubtitle ? item.title + QStringLiteral(", ") + *item.subtitle : item.title);
    // The whole card is one target, unlike a subject or goal card, where each period row opens its
    // own report.
    setOnTap(std::move(onTap));
}

// ---- states ----

namespace ReportsStates {

QWidget *loading()
{
    auto *view = new QWidget;
    view->setObjectName(QStringLiteral("reportsLoading"));
    // The blocks are bare cards without text, so the view itself has to tell a screen reader what
    // is going on.
    view->setAccessibleName(QStringLiteral("Loading your reports"));
    auto *layout = column(view, ReportsPageStyle::cardGap);
    for (int i = 0; i < ReportsPageStyle::skeletonBlocks; ++i) {
        auto *block = new ElegantCard;
        block->setFixedHeight(ReportsPageStyle::skeletonHeight);
        layout->addWidget(block);
    }
    return view;
}

// Shows a fixed sentence; the message the page keeps in m_error is not passed in. A press on the
// button makes the page replace this very view while the handler is still running, which the
// page's delayed deletion allows for.
QWidget *error(std::function<void()> retry)
{
    const ReportsPageStyle style = ReportsPageStyle::get();
    auto *content = new QWidget;
    auto *layout = column(content, ReportsPageStyle::cardSpacing);
    auto *line = makeText(QStringLiteral("I couldn't load your reports."), style.stateText, AppTheme::txtPrimary, 0,
                          content, "reportsErrorText");
    line->setAlignment(Qt::AlignHCenter);
    layout->addWidget(line);
    auto *button = new TextActionButton(QStringLiteral("Try again"), std::move(retry), content);
    button->setObjectName(QStringLiteral("reportsRetry"));
    button->setAccessibleName(QStringLiteral("Try again"));
    layout->addWidget(button, 0, Qt::AlignHCenter);
    return stateCard(content, "reportsError");
}

// The mentions text says "Tap below", which holds as long as the page passes a compile action for
// that kind. A value outside the cases gives an empty text.
QString emptyText(ReportsKind kind)
{
    switch (kind) {
    case ReportsKind::subjects:
    case ReportsKind::goals:
        return QStringLiteral("I'll have your first reports here every Monday morning. The Sunday cron sweeps your "
                              "goals and Subjects then.");
    case ReportsKind::mentions:
        return QStringLiteral("No mentions dossiers yet. Tap below to have me compile a fresh one. Anything I find "
                              "about you across news and social lands here.");
    case ReportsKind::socialMedia:
        return QStringLiteral("No audits yet. I run one when you ask, what's working on your accounts, what's "
                              "slipping, and how you stack against your competitors.");
    }
    return {};
}

QWidget *empty(ReportsKind kind, CompileAction onCompile, bool compiling)
{
    const ReportsPageStyle style = ReportsPageStyle::get();
    auto *content = new QWidget;
    auto *layout = column(content, ReportsPageStyle::cardSpacing);
    auto *caption = makeText(QStringLiteral("NOTHING HERE YET"), style.caption, AppTheme::txtTertiary, 1, content,
                             "reportsEmptyCaption");
    caption->setAlignment(Qt::AlignHCenter);
    layout->addWidget(caption);
    auto *body = makeText(emptyText(kind), style.stateText, AppTheme::txtSecondary, 0, content, "reportsEmptyText");
    body->setAlignment(Qt::AlignHCenter);
    layout->addWidget(body);
    // An empty callback leaves the button out, which is how the page shows the kinds other than
    // mentions.
    if (onCompile)
        layout->addWidget(new CompileButton(compiling, std::move(onCompile), content), 0, Qt::AlignHCenter);
    return stateCard(content, "reportsEmpty");
}

// Stands above the mentions cards once there are some. Unlike empty() it adds the button without
// testing the callback; CompileButton tests it on a press.
QWidget *compileBar(bool compiling, CompileAction onCompile)
{
    const ReportsPageStyle style = ReportsPageStyle::get();
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(ReportsPageStyle::cardSpacing);
    // Stretch 1 gives the sentence the spare width, while the button beside it keeps its own size.
    row->addWidget(makeText(QStringLiteral("Want a fresh dossier on top of these?"), style.stateText,
                            AppTheme::txtPrimary, 0, content, "reportsCompileBarText"),
                   1, Qt::AlignVCenter);
    row->addWidget(new CompileButton(compiling, std::move(onCompile), content), 0, Qt::AlignVCenter);
    const int pad = ReportsPageStyle::cardPadding;
    auto *card = new ElegantCard(content, QMargins(pad, pad, pad, pad));
    card->setObjectName(QStringLiteral("reportsCompileBar"));
    return card;
}

} // namespace ReportsStates

} // namespace solmek
