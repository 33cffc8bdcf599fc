/*
 * Draws the dashboard as a briefing in one centred column: a hero card, two bands of rows that
 * open in place, and a list of goals. The cards are first turned into a Plan, which says what goes
 * where and in which colour, and the build methods then make widgets from it. rebuild throws the
 * whole column away and makes it anew, while updateCards swaps single parts as long as the plan
 * keeps its shape. The plan holds indices into the card list, so m_plan and m_cards must change
 * together. Opening a row or picking a time window ends in a rebuild, put off until the click has
 * been handled.
 */
#include "features/dashboard/dashboard_briefing_view.h"

#include "features/dashboard/dashboard_accessible.h"
#include "features/dashboard/dashboard_label.h"
#include "features/dashboard/dashboard_style.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_bullet_row.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_section_label.h"
#include "kit/text_color.h"
#include "kit/tinted_box.h"
#include "services/records/reports_service.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"
#include "utils/link_classifier.h"
#include "utils/run_detached.h"

#include <QTimer>

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace {

// Upper limit of the column's width in pixels; a narrower view shrinks the column.
constexpr int kColumnMax = 820;
constexpr int kBarWidth = 3;

// A pressable row of a band: colour bar, count, label · subtitle, chevron.
class RailRow : public QWidget {
public:
    // Builds the row for one fixed state: expanded and the entry are read here and not kept, so a
    // change of either needs a new row.
    RailRow(const BriefingRules::RailEntry &entry, QColor colour, bool expanded, std::function<void()> onTap,
            QWidget *parent)
        : QWidget(parent), m_colour(colour), m_onTap(std::move(onTap))
    {
        markDashboardAccessible(this, QAccessible::Button);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(AppTheme::space12, AppTheme::space8, AppTheme::space8, AppTheme::space8);
        row->setSpacing(AppTheme::space8);
        // An icon name that is not known falls back to the dashboard glyph.
        auto *icon = new QLabel(LucideIcon::text(glyphNamed(entry.card.icon).value_or(Glyph::layoutDashboard)), this);
        icon->setFont(LucideIcon::font(16));
        DecorativeGlyph::mark(icon);
        // The hero's own row is drawn at 55 %: every colour of it.
        const qreal dim = entry.hero ? DashboardStyle::heroRowAlpha : 1.0;
        // Replaces the full colour set in the initialiser, so the bar painted later is dimmed just
        // like the icon.
        m_colour = withAlpha(colour, dim);
        setTextColor(icon, m_colour);
        row->addWidget(icon);
        // A count of zero is left out, not shown as "0".
        if (entry.count > 0) {
            auto *count = dashboardLabel(QString::number(entry.count), this);
            count->setFont(AppTheme::labelMediumStrong().font());
            row->addWidget(count);
        }
        // A label "Mail" with the subtitle "2 unread" reads "Mail · 2 unread"; without a subtitle
        // it is just "Mail". The same text names the row for assistive technology.
        const QString text = entry.label + (entry.subtitle ? QStringLiteral(" · ") + *entry.subtitle : QString());
        auto *label = dashboardLabel(text, this);
        label->setFont(AppTheme::labelMedium().font());
        // With no minimum and an ignored size hint, a long text cannot force the row wider than
        // the column; the label takes whatever width the other parts leave.
        label->setMinimumWidth(0);
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setTextColor(label, withAlpha(AppTheme::txtPrimary(this), dim));
        row->addWidget(label, 1);
        auto *chevron = new QLabel(LucideIcon::text(expanded ? Glyph::chevronDown : Glyph::chevronRight), this);
        chevron->setFont(LucideIcon::font(14));
        DecorativeGlyph::mark(chevron);
        setTextColor(chevron, withAlpha(AppTheme::txtTertiary(this), dim));
        row->addWidget(chevron);
        setAccessibleName(text);
        setDashboardExpanded(this, expanded);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The bar starts space6 below the top and is space12 shorter than the row. It is painted,
        // so it takes no part in the layout.
        p.fillRect(QRect(0, AppTheme::space6, kBarWidth, height() - AppTheme::space12), m_colour);
        if (hasFocus())
            AppTheme::paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), AppTheme::radiusControl, this);
    }
    // A tap counts on release, with the left button and inside the row, so dragging off the row
    // before letting go cancels it.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }
    // Gives the keyboard the same action as a click. Other keys go to the base class, which lets
    // them travel on to the parent.
    void keyPressEvent(QKeyEvent *event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) &&
            m_onTap) {
            m_onTap();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    QColor m_colour;
    std::function<void()> m_onTap;
};

// "<window> report" while the past windows are not wired through.
class PastWindowPlaceholder : public QWidget {
public:
    // The window arrives as its finished label, so "Last week" gives the title "Last week report".
    // The colour is used for the border alone.
    PastWindowPlaceholder(const QString &window, QColor colour, QWidget *parent) : QWidget(parent), m_colour(colour)
    {
        setObjectName(QStringLiteral("pastWindowPlaceholder"));
        auto *v = new QVBoxLayout(this);
        v->setContentsMargins(AppTheme::space20, AppTheme::space24, AppTheme::space20, AppTheme::space24);
        v->setSpacing(AppTheme::space8);
        auto *title = dashboardLabel(window + QStringLiteral(" report"), this);
        title->setObjectName(QStringLiteral("pastWindowTitle"));
        title->setFont(AppTheme::headlineSmall().font());
        v->addWidget(title);
        auto *text = dashboardLabel(
            QStringLiteral("I'll have this ready once the weekly / monthly rollup is wired through. The substrate "
                           "(Sunday + month-end crons) is already running — surfacing it here lands next session."),
            this);
        text->setObjectName(QStringLiteral("pastWindowText"));
        text->setWordWrap(true);
        setTextColor(text, &AppTheme::txtSecondary);
        v->addWidget(text);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(withAlpha(m_colour, DashboardStyle::placeholderBorderAlpha), 1));
        p.setBrush(AppTheme::bgCard(this));
        // A 1 px pen is centred on its path, so the half-pixel inset keeps the border inside the
        // widget: at a width of 100 the path runs from 0.5 to 99.5 and the line covers 0 to 100.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppTheme::radiusControl,
                          AppTheme::radiusControl);
    }

private:
    QColor m_colour;
};

// A goal of "Where you stand": dot, title, status, days to its horizon, chevron.
class GoalRow : public QWidget {
public:
    // The time is passed in instead of read here, so all rows of one list count their days from
    // the same moment.
    GoalRow(const HomeWidgetPreviewItem &row, const QDateTime &now, std::function<void()> onTap, QWidget *parent)
        : QWidget(parent), m_onTap(std::move(onTap))
    {
        markDashboardAccessible(this, QAccessible::Button);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        const BriefingRules::GoalStatus status = BriefingRules::goalStatus(row);
        // One tone serves the dot, the border and the status text, so they cannot disagree.
        m_colour = DashboardStyle::goalTone(int(status.tone), this);
        auto *line = new QHBoxLayout(this);
        line->setContentsMargins(AppTheme::space16, AppTheme::space12, AppTheme::space16, AppTheme::space12);
        line->setSpacing(AppTheme::space12);
        // The dot is painted; a spacer item takes no layout spacing of its own.
        line->addSpacing(DashboardStyle::goalDotPx + AppTheme::space12);
        auto *title = dashboardLabel(row.title, this);
        title->setFont(AppTheme::bodyMedium().font());
        title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setTextColor(title, &AppTheme::txtPrimary);
        line->addWidget(title, 1);
        // Collects the spoken name along with the visible parts: title, then status, then days,
        // joined by commas. A part that is missing on screen is missing here too.
        QString name = row.title;
        if (status.label) {
            auto *label = dashboardLabel(*status.label, this);
            label->setObjectName(QStringLiteral("goalStatus"));
            label->setFont(DashboardStyle::goalStatusText().font());
            setTextColor(label, m_colour);
            line->addWidget(label);
            name += QStringLiteral(", ") + *status.label;
        }
        if (const std::optional<QString> days = BriefingRules::daysToHorizonLabel(row, now)) {
            auto *label = dashboardLabel(QStringLiteral("·  ") + *days, this);
            label->setObjectName(QStringLiteral("goalDays"));
            setTextColor(label, &AppTheme::txtSecondary);
            line->addWidget(label);
            name += QStringLiteral(", ") + *days;
        }
        auto *chevron = new QLabel(LucideIcon::text(Glyph::chevronRight), this);
        chevron->setFont(LucideIcon::font(DashboardStyle::chevronPx));
        DecorativeGlyph::mark(chevron);
        setTextColor(chevron, withAlpha(AppTheme::txtSecondary(this), DashboardStyle::chevronAlpha));
        line->addWidget(chevron);
        setAccessibleName(name);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        p.setPen(QPen(withAlpha(m_colour, DashboardStyle::goalBorderAlpha), DashboardStyle::goalBorderWidth));
        p.setBrush(AppTheme::bgCard(this));
        p.drawRoundedRect(box, AppTheme::radiusControl, AppTheme::radiusControl);
        const int dot = DashboardStyle::goalDotPx;
        p.setPen(Qt::NoPen);
        p.setBrush(m_colour);
        // Centred by hand because the dot is no layout item: a row 48 high with a dot of 8 puts
        // its top at 20. Dividing by 2.0 keeps the half pixel when the difference is odd.
        p.drawEllipse(QRectF(AppTheme::space16, (height() - dot) / 2.0, dot, dot));
        if (hasFocus())
            AppTheme::paintFocusRing(p, box, AppTheme::radiusControl, this);
    }
    // Same rule as in RailRow: left button, released inside the row.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) &&
            m_onTap) {
            m_onTap();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    QColor m_colour;
    std::function<void()> m_onTap;
};

// Today leaves the switch for the shared return at the end, which also gives a value outside the
// enum a label. Without a default case, compilers can warn about an enumerator that has no label
// yet.
QString windowLabel(BriefingTimeWindow window)
{
    switch (window) {
    case BriefingTimeWindow::yesterday: return QStringLiteral("Yesterday");
    case BriefingTimeWindow::lastWeek: return QStringLiteral("Last week");
    case BriefingTimeWindow::lastMonth: return QStringLiteral("Last month");
    case BriefingTimeWindow::today: break;
    }
    return QStringLiteral("Today");
}

} // namespace

DashboardBriefingView::DashboardBriefingView(QList<HomeWidget> cards, std::function<void(const QString &)> openRoute,
                                             TileBuilder tileBuilder, QWidget *parent)
    : QWidget(parent),
      m_cards(std::move(cards)),
      m_openRoute(std::move(openRoute)),
      m_tileBuilder(std::move(tileBuilder))
{
    setObjectName(QStringLiteral("dashboardBriefing"));
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(AppTheme::space24, AppTheme::space20, AppTheme::space24, AppTheme::space20);
    outer->addStretch(1);
    m_column = new QWidget(this);
    m_column->setMaximumWidth(kColumnMax);
    m_column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_layout = new QVBoxLayout(m_column);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // The stretches are 1, 100 and 1. An inner width of 510 gives the column about 500; at 1020
    // its share would be 1000, so the cap holds it at 820 and the two sides split the other 200.
    outer->addWidget(m_column, 100);
    outer->addStretch(1);
    rebuild();
    // Its texts, tints and bars are read from the tokens when built: built again in the new mode.
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] { rebuild(); });
}

// Always rebuilds everything. The open row and its window are kept, so the row is open again if
// its card is still in one of the bands.
void DashboardBriefingView::setCards(QList<HomeWidget> cards)
{
    m_cards = std::move(cards);
    rebuild();
}

// One id is stored, so at most one row is open: with A open, a tap on B closes A and opens B, and
// a second tap on B closes it.
void DashboardBriefingView::toggleExpanded(const QString &cardId)
{
    if (m_expanded == cardId)
        m_expanded.reset();
    else
        m_expanded = cardId;
    // A row opened again starts at "Today".
    m_window = BriefingTimeWindow::today;
    rebuild();
}

// The window belongs to whichever row is open; there is no separate choice per card.
void DashboardBriefingView::selectWindow(BriefingTimeWindow window)
{
    m_window = window;
    rebuild();
}

// Works on the list it is given and changes no member, so updateCards can compare a new plan with
// the current one before adopting it. The hero and goals indices refer to that same list, and a
// negative one means there is none.
DashboardBriefingView::Plan DashboardBriefingView::planFor(const QList<HomeWidget> &cards) const
{
    Plan plan;
    plan.hero = BriefingRules::pickHero(cards);
    plan.colors = BriefingRules::assignModuleColors(cards);
    for (int i = 0; i < cards.size(); ++i) {
        const HomeWidget &card = cards.at(i);
        const QString module = BriefingRules::moduleIdOf(card);
        // Goals get a section of their own at the end of the column and no row in a band.
        if (module == QLatin1String("goals"))
            continue;
        BriefingRules::RailEntry entry = BriefingRules::entryFor(card);
        // The hero card is not taken out of its band: it appears at the top and again as a dimmed
        // row.
        entry.hero = i == plan.hero;
        (BriefingRules::isWaitingModule(module) ? plan.waiting : plan.watching).append(entry);
    }
    plan.goals = BriefingRules::goalsIndex(cards);
    return plan;
}

// True when the same cards sit in the same places with the same colours, so that parts can be
// swapped singly. Plan b is read against m_cards, so this has to run before m_cards is replaced.
bool DashboardBriefingView::sameShape(const Plan &a, const QList<HomeWidget> &aCards, const Plan &b) const
{
    // Compares ids, not indices: a hero that moved from position 0 to 2 in the list is still the
    // same hero. An index out of range gives an empty id, so two plans without a hero match as
    // well.
    const auto idAt = [](const QList<HomeWidget> &cards, int index) {
        return index >= 0 && index < cards.size() ? cards.at(index).id : QString();
    };
    const auto ids = [](const QList<BriefingRules::RailEntry> &entries) {
        QStringList out;
        for (const BriefingRules::RailEntry &entry : entries)
            out.append(entry.card.id);
        return out;
    };
    // Order within a band counts, so A, B against B, A is a different shape. Colours count because
    // rows that are not rebuilt keep the one they were made with.
    return idAt(aCards, a.hero) == idAt(m_cards, b.hero) && idAt(aCards, a.goals) == idAt(m_cards, b.goals) &&
           ids(a.waiting) == ids(b.waiting) && ids(a.watching) == ids(b.watching) && a.colors == b.colors;
}

// The caller has to name in changed the id of each card whose content differs. Cards not named
// there keep their old widgets as long as the shape is the same.
void DashboardBriefingView::updateCards(QList<HomeWidget> cards, const QSet<QString> &changed)
{
    Plan next = planFor(cards);
    // The comparison needs both the new list and the old m_cards, so it comes before the move.
    if (!sameShape(next, cards, m_plan)) {
        m_cards = std::move(cards);
        rebuild();
        return;
    }
    // List and plan are adopted together, and before any part is built, because the build methods
    // take their colours from m_plan.
    m_cards = std::move(cards);
    m_plan = std::move(next);
    // Counts the parts built in this pass. buildRow and buildExpanded add to it themselves; for
    // the hero and goals the caller does.
    m_rebuilt = 0;
    for (const QList<BriefingRules::RailEntry> *band : {&m_plan.waiting, &m_plan.watching}) {
        for (const BriefingRules::RailEntry &entry : *band) {
            const QString id = entry.card.id;
            if (!changed.contains(id))
                continue;
            // A reference into the map, so replacePart stores the new row there. It stays valid
            // because buildRow does not touch m_rows. An id without a row yields a null pointer
            // and is passed over.
            QPointer<QWidget> &row = m_rows[id];
            if (row)
                replacePart(row, buildRow(entry, row->parentWidget()));
            // The open content is swapped separately from its row, and m_window is left alone, so
            // the chosen tab survives the update.
            if (m_expanded == id && m_open)
                replacePart(m_open, buildExpanded(entry.card));
        }
    }
    // Not an alternative to the loop above: the hero's card also has a row, and both have to show
    // the new content.
    if (m_plan.hero >= 0 && changed.contains(m_cards.at(m_plan.hero).id)) {
        replacePart(m_hero, buildHero(m_cards.at(m_plan.hero)));
        ++m_rebuilt;
    }
    if (m_plan.goals >= 0 && changed.contains(m_cards.at(m_plan.goals).id)) {
        replacePart(m_goals, buildGoals(m_cards.at(m_plan.goals)));
        ++m_rebuilt;
    }
}

// Puts the new widget in the old one's place in its layout and takes ownership of it. If the old
// widget or its layout is gone, the new one is deleted and the slot stays as it was.
void DashboardBriefingView::replacePart(QPointer<QWidget> &slot, QWidget *made)
{
    // Kept as a plain pointer because the slot turns null as soon as the widget is deleted.
    QWidget *old = slot;
    if (!old || !old->parentWidget() || !old->parentWidget()->layout()) {
        delete made;
        return;
    }
    // replaceWidget hands back the layout item of the old widget, which is the caller's to delete.
    // That does not delete the widget itself, hence the second delete.
    delete old->parentWidget()->layout()->replaceWidget(old, made);
    delete old;
    slot = made;
}

// Deletes the widgets on screen, so it must not run inside an event of one of them. The callbacks
// of rows and tabs therefore reach it through a zero timer.
void DashboardBriefingView::rebuild()
{
    // takeAt passes the item to the caller. Spacers have no widget, and deleting null does
    // nothing. A band takes its rows and open content with it as children.
    while (QLayoutItem *item = m_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_rows.clear();
    m_rebuilt = 0;
    m_plan = planFor(m_cards);
    const int hero = m_plan.hero;
    if (hero >= 0) {
        m_hero = buildHero(m_cards.at(hero));
        ++m_rebuilt;
        m_layout->addWidget(m_hero);
        // The gap is added along with its section, so a section that is absent leaves no hole.
        m_layout->addSpacing(AppTheme::space24 + AppTheme::space8);
    }
    if (!m_plan.waiting.isEmpty()) {
        m_layout->addWidget(buildBand(QStringLiteral("What needs you"), m_plan.waiting));
        m_layout->addSpacing(AppTheme::space24);
    }
    if (!m_plan.watching.isEmpty()) {
        m_layout->addWidget(buildBand(QStringLiteral("What I'm watching"), m_plan.watching));
        m_layout->addSpacing(AppTheme::space24);
    }
    const int goals = m_plan.goals;
    if (goals >= 0) {
        m_goals = buildGoals(m_cards.at(goals));
        ++m_rebuilt;
        m_layout->addWidget(m_goals);
    }
    // Takes up the spare height, so the sections stay together at the top.
    m_layout->addStretch(1);
}

// The card has up to four parts, and those without content are left out along with their headings.
// Its tint follows the first suggestion, or the accent colour when there are no suggestions.
QWidget *DashboardBriefingView::buildHero(const HomeWidget &hero)
{
    const DashboardStyle style = DashboardStyle::forWidget(this);
    const QList<SuggestedAction> suggestions = hero.suggestedActions();
    // The list is tested first because first() must not be called on an empty one.
    const std::optional<SuggestedAction> first =
        suggestions.isEmpty() ? std::nullopt : std::optional<SuggestedAction>(suggestions.first());
    const QString title = BriefingRules::heroTitle(hero);

    const QColor tone = first ? DashboardStyle::toneColor(first->tone, this) : AppTheme::accent();
    auto *card = new TintedBox([tone](const QWidget *w) { return AppTheme::accentBgTint(tone, w); }, m_column);
    card->setObjectName(QStringLiteral("heroCard"));
    card->setAccessibleName(QStringLiteral("Right now"));
    auto *v = new QVBoxLayout(card);
    v->setContentsMargins(AppTheme::space20, AppTheme::space20, AppTheme::space20, AppTheme::space20);
    v->setSpacing(AppTheme::space8);
    v->addWidget(new ElegantSectionLabel(QStringLiteral("Right now"), card));
    auto *heading = dashboardLabel(title, card);
    heading->setObjectName(QStringLiteral("heroTitle"));
    heading->setWordWrap(true);
    heading->setFont(style.heroTitle.font());
    setTextColor(heading, &AppTheme::txtPrimary);
    v->addWidget(heading);
    const QStringList seeing = BriefingRules::seeingLines(hero);
    if (!seeing.isEmpty()) {
        v->addWidget(new ElegantSectionLabel(QStringLiteral("What I am seeing"), card));
        for (const QString &line : seeing) {
            auto *bullet = new ElegantBulletRow(line, card);
            bullet->setObjectName(QStringLiteral("heroSeeing"));
            v->addWidget(bullet);
        }
    }
    if (const std::optional<QString> doing = BriefingRules::doingNextLine(hero)) {
        v->addWidget(new ElegantSectionLabel(QStringLiteral("What I would do next"), card));
        auto *next = dashboardLabel(*doing, card);
        next->setWordWrap(true);
        v->addWidget(next);
    }
    if (!suggestions.isEmpty()) {
        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(AppTheme::space8);
        // At most three buttons, of which the first is the primary one: five suggestions show
        // numbers 0, 1 and 2.
        for (int i = 0; i < suggestions.size() && i < 3; ++i) {
            const QString route = suggestions.at(i).route;
            // The route is copied into the callback because the list of suggestions is gone by the
            // time of the click. An empty route makes the click do nothing.
            auto open = [this, route] {
                if (m_openRoute && !route.isEmpty())
                    m_openRoute(route);
            };
            // The two button classes are unrelated pointer types to the conditional operator, so
            // one side is cast to the common base.
            QWidget *button =
                i == 0 ? static_cast<QWidget *>(new PrimaryButton(suggestions.at(i).actionLabel, open, card))
                       : new CleanButton(suggestions.at(i).actionLabel, open, CleanButtonVariant::secondary, card);
            buttons->addWidget(button);
        }
        buttons->addStretch(1);
        v->addLayout(buttons);
    }
    return card;
}

QWidget *DashboardBriefingView::buildBand(const QString &title, const QList<BriefingRules::RailEntry> &entries)
{
    auto *band = new QWidget(m_column);
    band->setAccessibleName(title);
    auto *v = new QVBoxLayout(band);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppTheme::space2);
    v->addWidget(new ElegantSectionLabel(title, band));
    for (const BriefingRules::RailEntry &entry : entries) {
        QWidget *row = buildRow(entry, band);
        // Remembered by card id so that updateCards can find this row later without searching the
        // layout.
        m_rows.insert(entry.card.id, row);
        v->addWidget(row);
        // The open content goes directly below its row, inside the same band.
        if (m_expanded == entry.card.id) {
            m_open = buildExpanded(entry.card);
            v->addWidget(m_open);
        }
    }
    return band;
}

// Makes the row but neither lays it out nor records it; buildBand and updateCards each do that in
// their own way.
QWidget *DashboardBriefingView::buildRow(const BriefingRules::RailEntry &entry, QWidget *band)
{
    const QString id = entry.card.id;
    const QColor colour = BriefingRules::colorForModule(BriefingRules::moduleIdOf(entry.card), m_plan.colors);
    // The id is captured, not the entry, which belongs to a plan that may be replaced before the
    // tap. The timer is tied to the view, so a pending toggle is dropped if the view is destroyed
    // first.
    auto *row = new RailRow(
        entry, colour, m_expanded == id,
        [this, id] {
            // The row that was tapped goes with the rebuild: not under its own event.
            QTimer::singleShot(0, this, [this, id] { toggleExpanded(id); });
        },
        band);
    row->setObjectName(QStringLiteral("briefingRow:") + id);
    ++m_rebuilt;
    return row;
}

// A line of tabs with the content of the chosen window below: the real tile for today, a
// placeholder for the past ones.
QWidget *DashboardBriefingView::buildExpanded(const HomeWidget &card)
{
    const QColor colour = BriefingRules::colorForModule(BriefingRules::moduleIdOf(card), m_plan.colors);
    // Starts out as a child of the column; adding it to the band's layout makes the band its
    // parent.
    auto *box = new QWidget(m_column);
    box->setObjectName(QStringLiteral("expanded:") + card.id);
    ++m_rebuilt;
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, AppTheme::space8, 0, AppTheme::space8);
    v->setSpacing(AppTheme::space12);
    auto *tabs = new QHBoxLayout;
    for (const BriefingTimeWindow window : {BriefingTimeWindow::today, BriefingTimeWindow::yesterday,
                                            BriefingTimeWindow::lastWeek, BriefingTimeWindow::lastMonth}) {
        // The choice is put off like a row tap, since the rebuild deletes the chip that was
        // clicked.
        auto *chip = new CleanButton(
            windowLabel(window),
            [this, window] { QTimer::singleShot(0, this, [this, window] { selectWindow(window); }); },
            window == m_window ? CleanButtonVariant::secondary : CleanButtonVariant::ghost, box);
        chip->setCheckable(true);
        chip->setChecked(window == m_window);
        chip->setAccessibleDescription(window == m_window ? QStringLiteral("Selected") : QString());
        // The text of the chosen tab takes the module's colour, the same one the row's bar has.
        if (window == m_window) {
            QPalette p = chip->palette();
            p.setColor(QPalette::ButtonText, colour);
            chip->setPalette(p);
        }
        tabs->addWidget(chip);
    }
    tabs->addStretch(1);
    v->addLayout(tabs);
    if (m_window == BriefingTimeWindow::today) {
        // With no builder set, or one that returns null, the tabs stand alone.
        if (m_tileBuilder)
            if (QWidget *tile = m_tileBuilder(card, box))
                v->addWidget(tile);
    } else {
        v->addWidget(new PastWindowPlaceholder(windowLabel(m_window), colour, box));
    }
    return box;
}

QWidget *DashboardBriefingView::buildGoals(const HomeWidget &goals)
{
    auto *band = new QWidget(m_column);
    band->setAccessibleName(QStringLiteral("Where you stand"));
    auto *v = new QVBoxLayout(band);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(AppTheme::space8);
    v->addWidget(new ElegantSectionLabel(QStringLiteral("Where you stand"), band));
    // The first call fetches the clock function, the second asks it for the time. Read once for
    // the whole list.
    const QDateTime now = briefingClock()();
    for (const HomeWidgetPreviewItem &row : goals.previewItems()) {
        // The row is captured by value because the list it comes from ends with this method. No
        // timer is needed here, as opening a goal does not itself rebuild the view.
        auto *goal = new GoalRow(
            row, now, [this, row] { runDetached(openGoal(row), this, QStringLiteral("V2Dashboard")); }, band);
        goal->setObjectName(QStringLiteral("goalRow:") + row.id);
        v->addWidget(goal);
    }
    return band;
}

// Looks for the latest report on the goal's subject first and falls back to the row's own route
// when there is no subject, no report or no usable path segment. The row is a copy, so it outlives
// the widget that was tapped.
QCoro::Task<void> DashboardBriefingView::openGoal(HomeWidgetPreviewItem row)
{
    QPointer<DashboardBriefingView> self(this);
    if (const std::optional<QString> subject = BriefingRules::goalAnchorSubject(row)) {
        auto lookup = ReportsService::getLatestReportIdForSubject(this, *subject);
        const std::optional<QString> reportId = co_await std::move(lookup);
        if (!self)
            co_return;
        // One encoded segment: an id never adds path parts of its own.
        const std::optional<QString> segment = reportId ? entityIdPathSegment(*reportId) : std::nullopt;
        if (segment) {
            if (m_openRoute)
                m_openRoute(QStringLiteral("/reports/") + *segment);
            // Once a report was found, the row's own route is not tried as well.
            co_return;
        }
    }
    const QString route = row.route.value_or(QString());
    if (!route.isEmpty() && m_openRoute)
        m_openRoute(route);
}

// Returns a reference to one shared function, so assigning to it changes the time for all views
// built afterwards: a clock fixed to one instant makes the day labels repeatable. The default
// gives UTC.
std::function<QDateTime()> &DashboardBriefingView::briefingClock()
{
    static std::function<QDateTime()> clock = [] { return QDateTime::currentDateTimeUtc(); };
    return clock;
}

} // namespace solmek
