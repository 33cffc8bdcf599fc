/*
 * Slides a drawer in from the right edge of the window and lets the user add, remove and reorder
 * dashboard widgets. load() fetches the catalogue, showCatalog() filters it into m_entries, and
 * rebuild() throws the scroll body away and makes a new one from m_loading, m_error, m_entries and
 * the model's visible widgets. Switches and drags don't alter the rows themselves: toggle() and
 * reorder() send the edit to the model, whose changed signal queues the next rebuild(). The
 * coroutines hold a QPointer to the drawer and test it after each wait, because the drawer can
 * close while a request is running.
 */
#include "features/dashboard/widget_catalog_drawer.h"

#include "app/service_locator.h"
#include "features/dashboard/dashboard_label.h"
#include "features/dashboard/dashboard_style.h"
#include "features/dashboard/reorder_list.h"
#include "kit/elegant_toast.h"
#include "kit/glyph_button.h"
#include "kit/progress_indicator.h"
#include "kit/text_color.h"
#include "services/dashboard/dashboard_config_service.h"
#include "services/dashboard/widget_orchestrator.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"
#include "view_models/dashboard_config_view_model.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace solmek {

namespace {

constexpr qreal kNarrowShare = 0.92;

QString groupLabel(CatalogGroup group)
{
    // The general group leaves the switch by break and gets its text from the final return, as
    // would a value outside the named cases.
    switch (group) {
    case CatalogGroup::operating: return QStringLiteral("Suggested for your business");
    case CatalogGroup::watching: return QStringLiteral("Suggested for who you follow");
    case CatalogGroup::general: break;
    }
    return QStringLiteral("General");
}

// The drawer's raised box on the theme's background.
class DrawerPanel : public QWidget {
public:
    explicit DrawerPanel(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("widgetCatalogDrawer"));
        // Colours are looked up at paint time, so a theme change needs just a repaint. The
        // overload is spelled out because QWidget::update has several.
        connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), AppTheme::bg(this));
        // A line one pixel wide on the left side, where the drawer meets the page.
        p.fillRect(QRect(0, 0, 1, height()), AppTheme::bdrLight(this));
    }
};

// An addable entry: a press anywhere on it adds it, as its switch does.
class AddRow : public QWidget {
public:
    AddRow(std::function<void()> onTap, QWidget *parent) : QWidget(parent), m_onTap(std::move(onTap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The release has to land inside the row, so dragging off it before letting go cancels the
        // add. Other buttons, and a row without a callback, go to the base class.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) {
            event->accept();
            m_onTap();
            return;
        }
        QWidget::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_onTap;
};

QLabel *centred(const QString &text, QWidget *parent)
{
    auto *label = dashboardLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(AppTheme::labelMedium().font());
    setTextColor(label, &AppTheme::txtSecondary);
    return label;
}

} // namespace

WidgetCatalogDrawer::WidgetCatalogDrawer(QWidget *page, DashboardConfigViewModel *model,
                                         std::function<void()> onChanged, QWidget *parent)
    : OverlayEntry(parent), m_page(page), m_model(model), m_onChanged(std::move(onChanged))
{
    setAccessibleName(QStringLiteral("Edit widgets"));
    setBarrierColor(DashboardStyle::drawerBarrier());
    m_panel = new DrawerPanel(this);
    auto *column = new QVBoxLayout(m_panel);
    column->setContentsMargins(0, AppTheme::space16, 0, 0);
    column->setSpacing(AppTheme::space8);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(AppTheme::space20, 0, AppTheme::space12, 0);
    auto *title = dashboardLabel(QStringLiteral("Edit widgets"), m_panel);
    title->setFont(DashboardStyle::forWidget(this).sheetTitle.font());
    header->addWidget(title, 1);
    auto *close = new GlyphButton(Glyph::x, QStringLiteral("Close"), m_panel);
    close->setObjectName(QStringLiteral("drawerClose"));
    close->setToolTip(QStringLiteral("Close"));
    connect(close, &GlyphButton::clicked, this, [this] { finish(std::nullopt); });
    header->addWidget(close);
    column->addLayout(header);
    m_scroll = new QScrollArea(m_panel);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(m_scroll, 1);
    setContent(m_panel);

    // Without a model the drawer still opens, but nothing triggers a rebuild from outside and
    // fillEntries() finds no visible widgets.
    if (m_model)
        // Queued: a switch's own press changes the model, and the rebuild replaces the switch.
        connect(
            m_model, &DashboardConfigViewModel::changed, this, [this] { rebuild(); }, Qt::QueuedConnection);
    // m_progress runs from 0 to 1 and drives both the panel's position in layoutContent() and the
    // barrier's strength in paintBarrier(), so the two stay in step.
    m_enter = new QVariantAnimation(this);
    m_enter->setDuration(enterMs);
    m_enter->setEasingCurve(QEasingCurve::OutCubic);
    m_enter->setStartValue(0.0);
    m_enter->setEndValue(1.0);
    connect(m_enter, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_progress = v.toReal();
        layoutContent();
        update(); // the barrier darkens with the slide
    });
    m_enter->start();
    // m_loading starts out true, so this first body is the loader even before load() is called.
    rebuild();
}

int WidgetCatalogDrawer::widthFor(int windowWidth)
{
    // A 720 wide window gives 380. One of 719 gives 719 * 0.92 = 661.48, rounded to 661, so the
    // drawer is wider just below the limit than at it.
    return windowWidth >= wideFrom ? wideWidth : int(std::lround(windowWidth * kNarrowShare));
}

QString WidgetCatalogDrawer::shownState() const
{
    // Tests the state in the same order as rebuild(), so the name matches the body on screen:
    // loading hides an older error, and an error hides the entries.
    if (m_loading)
        return QStringLiteral("loading");
    if (m_error)
        return QStringLiteral("error");
    return m_entries.isEmpty() ? QStringLiteral("empty") : QStringLiteral("entries");
}

void WidgetCatalogDrawer::layoutContent()
{
    const int w = std::min(widthFor(width()), width());
    // At 1000 wide the panel is 380: progress 0 puts x at 1000, just outside the right edge, 0.5
    // puts it at 810, and 1 at 620. The panel's width stays the same throughout, so its text
    // doesn't wrap anew during the slide.
    const int x = width() - int(std::lround(w * m_progress));
    m_panel->setGeometry(x, 0, w, height());
}

void WidgetCatalogDrawer::paintBarrier(QPainter &painter)
{
    QColor c = barrierColor();
    // Scales the barrier's own alpha instead of replacing it, so at progress 1 it has exactly the
    // colour set in the constructor.
    c.setAlphaF(c.alphaF() * m_progress);
    painter.fillRect(rect(), c);
}

// Can be called again to fetch anew: it returns to the loading state and drops the last error
// first. Both failure paths must clear m_loading before rebuild(), or the loader would stay up
// over the error.
QCoro::Task<void> WidgetCatalogDrawer::load()
{
    QPointer<WidgetCatalogDrawer> self(this);
    m_loading = true;
    m_error.reset();
    rebuild();
    try {
        // A local of the coroutine, so the service lives on across the wait for its own request.
        DashboardConfigService service;
        auto fetch = service.getWidgetCatalog();
        const QList<CatalogEntry> entries = co_await std::move(fetch);
        if (!self)
            co_return;
        // Read after the fetch, so modules registered in the meantime count. Without an
        // orchestrator the list is empty, showCatalog() keeps nothing, and the drawer ends up
        // "empty" and not "error".
        const QStringList modules = ServiceLocator::instance().hasWidgetOrchestrator()
                                        ? ServiceLocator::instance().widgetOrchestrator().registeredProviderModuleIds()
                                        : QStringList();
        showCatalog(entries, modules);
    } catch (const DashboardConfigException &e) {
        if (!self)
            co_return;
        // The body shows a fixed sentence whatever this text says. What matters to rebuild() and
        // shownState() is that m_error is set.
        m_error = e.message;
        m_loading = false;
        rebuild();
    } catch (const std::exception &e) {
        if (!self)
            co_return;
        m_error = QString::fromUtf8(e.what());
        m_loading = false;
        rebuild();
    }
}

void WidgetCatalogDrawer::showCatalog(const QList<CatalogEntry> &entries, const QStringList &registeredModules)
{
    const QSet<QString> modules(registeredModules.cbegin(), registeredModules.cend());
    m_entries.clear();
    // Keeps the catalogue's order. With modules "a" and "b" in the entries and just "a"
    // registered, the entries of "b" go, and so does an entry without a module id.
    for (const CatalogEntry &entry : entries)
        if (entry.moduleId && modules.contains(*entry.moduleId))
            m_entries.append(entry);
    m_loading = false;
    m_error.reset();
    rebuild();
}

QWidget *WidgetCatalogDrawer::heading(const QString &text, bool first, QWidget *parent)
{
    auto *label = dashboardLabel(text, parent);
    label->setObjectName(QStringLiteral("drawerHeading"));
    label->setFont(AppTheme::sectionCaption().font());
    setTextColor(label, &AppTheme::txtSecondary);
    // The first heading sits close to the top, while a later one gets more room to part it from
    // the section above.
    label->setContentsMargins(0, first ? AppTheme::space4 : AppTheme::space24, 0, AppTheme::space4);
    return label;
}

QWidget *WidgetCatalogDrawer::addRow(const CatalogEntry &entry, QWidget *parent)
{
    const QString shapeId = entry.shapeId;
    QPointer<WidgetCatalogDrawer> self(this);
    // Shared by the row's press and the switch. It holds the shape id by value and the drawer by
    // QPointer, so it depends neither on the entry passed in nor on the drawer still being there.
    const auto add = [self, shapeId] {
        if (self)
            runDetached(self->toggle(shapeId, true), self, QStringLiteral("V2Dashboard"));
    };
    auto *row = new AddRow(add, parent);
    row->setObjectName(QStringLiteral("add-") + shapeId);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, AppTheme::space6, 0, AppTheme::space6);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto *title = dashboardLabel(entry.title, row);
    title->setFont(AppTheme::labelMedium().font());
    title->setWordWrap(true);
    texts->addWidget(title);
    if (!entry.matches.isEmpty()) {
        auto *matches = dashboardLabel(entry.matches.join(QStringLiteral(" · ")), row);
        matches->setFont(AppTheme::labelSmall().font());
        matches->setWordWrap(true);
        setTextColor(matches, &AppTheme::txtSecondary);
        texts->addWidget(matches);
    }
    h->addLayout(texts, 1);
    auto *toggle = new DashboardSwitch(entry.title, false, row);
    toggle->setObjectName(QStringLiteral("switch-add-") + shapeId);
    // Just switching on adds. The switch starts off, and the row moves to the other section when
    // the model's change brings a rebuild.
    connect(toggle, &QAbstractButton::toggled, row, [add](bool on) {
        if (on)
            add();
    });
    h->addWidget(toggle, 0, Qt::AlignVCenter);
    return row;
}

void WidgetCatalogDrawer::rebuild()
{
    // Focus and scroll position have to be read before the old body is deleted. The focus is kept
    // as an object name, since the widget itself won't survive, and just when it lies inside the
    // body: focus on the close button needs no restoring.
    QWidget *focused = focusWidget();
    const QString focusName = focused && m_body && m_body->isAncestorOf(focused) ? focused->objectName() : QString();
    // The list keeps the focus of a row moved from the keyboard, and a switched widget keeps the
    // focus on its switch in the other section; the scroll position stays.
    const int scrolled = m_scroll->verticalScrollBar()->value();
    // takeWidget() hands ownership back to the caller, so the old body must be deleted here. On
    // the first call it returns null, which delete accepts.
    delete m_scroll->takeWidget();
    // The list was a child of the body just deleted. The pointer stays null unless
    // addOnDashboardList() makes a new one, so onDashboardList() can return null.
    m_onList = nullptr;
    m_body = new QWidget;
    m_body->setAutoFillBackground(false);
    m_bodyLayout = new QVBoxLayout(m_body);
    m_bodyLayout->setContentsMargins(AppTheme::space20, AppTheme::space8, AppTheme::space20, AppTheme::space24);
    m_bodyLayout->setSpacing(AppTheme::space2);
    if (m_loading) {
        m_bodyLayout->addStretch(1);
        m_bodyLayout->addWidget(new CircularLoader(m_body), 0, Qt::AlignCenter);
        m_bodyLayout->addStretch(1);
    } else if (m_error) {
        m_bodyLayout->addStretch(1);
        m_bodyLayout->addWidget(centred(QStringLiteral("Couldn't load the catalog right now."), m_body));
        m_bodyLayout->addStretch(1);
    } else if (m_entries.isEmpty()) {
        m_bodyLayout->addStretch(1);
        m_bodyLayout->addWidget(
            centred(QStringLiteral("Nothing to set up — there's no widget available for this account yet."), m_body));
        m_bodyLayout->addStretch(1);
    } else {
        fillEntries();
    }
    m_scroll->setWidget(m_body);
    // QScrollArea::setWidget() turns the background fill on, so it has to be turned off again for
    // the panel's own colour to show through.
    m_body->setAutoFillBackground(false);
    // The scroll bar clamps a value to its current range, so the body must have its size before
    // the old position is set. If the new body is shorter, the position ends at the new maximum.
    m_body->adjustSize();
    m_scroll->verticalScrollBar()->setValue(scrolled);
    if (!focusName.isEmpty()) {
        QWidget *again = m_body->findChild<QWidget *>(focusName);
        // A widget that was switched changes section and thus its prefix: "switch-add-x" is looked
        // up as "switch-on-x". The numbers 11 and 10 are the lengths of the two prefixes, so they
        // must change along with the names given in addRow() and addOnDashboardList().
        if (!again && focusName.startsWith(QLatin1String("switch-add-")))
            again = m_body->findChild<QWidget *>(QStringLiteral("switch-on-") + focusName.mid(11));
        else if (!again && focusName.startsWith(QLatin1String("switch-on-")))
            again = m_body->findChild<QWidget *>(QStringLiteral("switch-add-") + focusName.mid(10));
        if (again) {
            again->setFocus(Qt::OtherFocusReason);
            m_scroll->ensureWidgetVisible(again);
        }
    }
}

// The widgets on the dashboard in their order, then those that can be added, by group.
void WidgetCatalogDrawer::fillEntries()
{
    const QList<WidgetCustomization> visible =
        m_model ? m_model->visibleCustomizations() : QList<WidgetCustomization>();
    QSet<QString> onDashboard;
    for (const WidgetCustomization &c : visible)
        onDashboard.insert(c.shapeId);
    // With two entries of one shape, the later one counts.
    QHash<QString, CatalogEntry> byShape;
    for (const CatalogEntry &entry : std::as_const(m_entries))
        byShape.insert(entry.shapeId, entry);
    // m_shownOn follows the model's order, not the catalogue's, and its positions are the row
    // numbers that reorder() gets back. A visible widget without a catalogue entry gets no row.
    m_shownOn.clear();
    for (const WidgetCustomization &c : visible)
        if (byShape.contains(c.shapeId))
            m_shownOn.append(byShape.value(c.shapeId));
    // Indexed by the group's number, so the values of CatalogGroup must stay within 0 to 2. The
    // order on screen comes from the list in the loop below.
    QList<CatalogEntry> addable[3];
    for (const CatalogEntry &entry : std::as_const(m_entries))
        if (!onDashboard.contains(entry.shapeId))
            addable[int(entry.group)].append(entry);
    const bool anyAddable = !addable[0].isEmpty() || !addable[1].isEmpty() || !addable[2].isEmpty();
    if (!m_shownOn.isEmpty())
        addOnDashboardList();
    if (anyAddable) {
        // The heading counts as first when nothing is on the dashboard, because no section then
        // stands above it.
        m_bodyLayout->addWidget(heading(QStringLiteral("Add to your dashboard"), m_shownOn.isEmpty(), m_body));
        for (CatalogGroup group : {CatalogGroup::operating, CatalogGroup::watching, CatalogGroup::general}) {
            const QList<CatalogEntry> &entries = addable[int(group)];
            if (entries.isEmpty())
                continue;
            auto *label = dashboardLabel(groupLabel(group), m_body);
            label->setFont(AppTheme::labelMediumStrong().font());
            label->setContentsMargins(0, AppTheme::space12, 0, AppTheme::space2);
            m_bodyLayout->addWidget(label);
            for (const CatalogEntry &entry : entries)
                m_bodyLayout->addWidget(addRow(entry, m_body));
        }
    }
    m_bodyLayout->addStretch(1);
}

void WidgetCatalogDrawer::addOnDashboardList()
{
    m_bodyLayout->addWidget(heading(QStringLiteral("On your dashboard"), true, m_body));
    auto *hint = dashboardLabel(QStringLiteral("Drag to reorder. Toggle off to remove from the dashboard."), m_body);
    hint->setWordWrap(true);
    hint->setFont(AppTheme::labelSmall().font());
    setTextColor(hint, &AppTheme::txtTertiary);
    m_bodyLayout->addWidget(hint);
    m_onList = new ReorderList(ReorderList::RowStyle::plain, m_body);
    QStringList keys;
    QStringList titles;
    for (const CatalogEntry &entry : std::as_const(m_shownOn)) {
        keys << QStringLiteral("on-") + entry.shapeId;
        titles << entry.title;
    }
    QPointer<WidgetCatalogDrawer> self(this);
    // The row builder works on its own copy, so an index keeps pointing at the entry it was set up
    // with even after m_shownOn has been refilled.
    const QList<CatalogEntry> shown = m_shownOn;
    m_onList->setRows(keys, titles, [self, shown](int index, QWidget *parent) -> QWidget * {
        const CatalogEntry &entry = shown.at(index);
        auto *toggle = new DashboardSwitch(entry.title, true, parent);
        toggle->setObjectName(QStringLiteral("switch-on-") + entry.shapeId);
        const QString shapeId = entry.shapeId;
        QObject::connect(toggle, &QAbstractButton::toggled, parent, [self, shapeId](bool on) {
            // These switches start on, so just switching off is an edit, and it hides the widget.
            if (self && !on)
                runDetached(self->toggle(shapeId, false), self, QStringLiteral("V2Dashboard"));
        });
        return toggle;
    });
    connect(m_onList, &ReorderList::moveRequested, this,
            [this](int from, int slot) { runDetached(reorder(from, slot), this, QStringLiteral("V2Dashboard")); });
    m_bodyLayout->addWidget(m_onList);
}

// Takes the id by value, since the row that started the edit can be gone before the wait ends.
// Once the drawer has closed, the result is dropped: neither the callback nor a toast follows.
QCoro::Task<void> WidgetCatalogDrawer::toggle(QString shapeId, bool on)
{
    QPointer<WidgetCatalogDrawer> self(this);
    QPointer<DashboardConfigViewModel> model = m_model;
    if (!model)
        co_return;
    auto edit = on ? model->add(shapeId) : model->hide(shapeId);
    const bool ok = co_await std::move(edit);
    if (!self)
        co_return;
    if (ok) {
        if (m_onChanged)
            m_onChanged();
        co_return;
    }
    // The model can go away during the wait, hence the second check. Its own message comes first,
    // with the fixed text for when it has none.
    const QString message =
        (model ? model->errorMessage() : std::nullopt).value_or(QStringLiteral("Couldn't update dashboard"));
    // The toast belongs to the page, with the drawer standing in when the page no longer exists.
    showToast(m_page ? m_page.data() : this, message, std::nullopt, ToastVariant::info);
}

QCoro::Task<void> WidgetCatalogDrawer::reorder(int from, int slot)
{
    QPointer<WidgetCatalogDrawer> self(this);
    QPointer<DashboardConfigViewModel> model = m_model;
    if (!model)
        co_return;
    // The new order is worked out before the wait, from the rows as last shown, because a rebuild
    // in between refills m_shownOn.
    QStringList shapes;
    for (const CatalogEntry &entry : std::as_const(m_shownOn))
        shapes << entry.shapeId;
    shapes = ReorderList::moved(shapes, from, slot);
    auto edit = model->reorderVisible(shapes);
    const bool ok = co_await std::move(edit);
    if (!self)
        co_return;
    if (ok) {
        if (m_onChanged)
            m_onChanged();
        co_return;
    }
    const QString message =
        (model ? model->errorMessage() : std::nullopt).value_or(QStringLiteral("Couldn't reorder widgets"));
    showToast(m_page ? m_page.data() : this, message, std::nullopt, ToastVariant::info);
}

QCoro::Task<void> showWidgetCatalogDrawer(QWidget *page, DashboardConfigViewModel *model,
                                          std::function<void()> onChanged)
{
    OverlayHost *host = page ? OverlayHost::of(page) : nullptr;
    if (!host)
        co_return;
    auto *drawer = new WidgetCatalogDrawer(page, model, std::move(onChanged));
    // The result is taken before the drawer is pushed and loading starts, so a close at any later
    // moment is seen by the wait below. The catalogue loads on its own, and closing doesn't wait
    // for it.
    auto result = drawer->result();
    host->push(drawer);
    runDetached(drawer->load(), drawer, QStringLiteral("V2Dashboard"));
    const std::optional<QVariant> closed = co_await std::move(result);
    Q_UNUSED(closed);
}

} // namespace solmek
