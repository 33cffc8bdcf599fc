/*
 * Paints a flat tab bar and presents it to assistive technology as a list of its tabs. The bar's
 * constructor installs a factory that wraps a bar in TabBarAccessible, which makes a TabAccessible
 * for an index on demand and keeps its id. Labels are stored with doubled ampersands, so
 * measuring, painting and the accessible name all go through shownText.
 */
#include "features/reports/audit_tab_bar.h"

#include "features/reports/audit_style.h"
#include "kit/kit_accessible.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPainter>
#include <QPointer>

namespace solmek {

namespace {

// One tab as assistive technology sees it. Qt's own tab reports the current tab only as
// focused, also while the bar has no focus; this one says it is the selected one.
class TabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // Holds a position, not a tab: after a removal or a move the same object describes whatever
    // tab now has that index.
    TabAccessible(AuditTabBar *bar, int index) : m_bar(bar), m_index(index) {}

    // The QPointer turns null when the bar is destroyed, and the index can lie past the end once
    // tabs are removed, so text, rect, state and doAction check here before they use the bar.
    bool isValid() const override { return m_bar && m_index < m_bar->count(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_bar ? m_bar->window()->windowHandle() : nullptr; }
    QVector<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation) const override
    {
        return {};
    }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        return m_bar ? QAccessible::queryAccessibleInterface(m_bar.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name && isValid() ? m_bar->shownText(m_index) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = m_bar->tabRect(m_index);
        // tabRect is in the bar's coordinates, while accessibility rectangles are in screen
        // coordinates.
        return {m_bar->mapToGlobal(r.topLeft()), r.size()};
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        const bool current = m_bar->currentIndex() == m_index;
        s.focusable = true;
        s.selectable = true;
        s.selected = current;
        s.focused = current && m_bar->hasFocus();
        s.invisible = !m_bar->isVisible() || !m_bar->isTabVisible(m_index);
        s.disabled = !m_bar->isTabEnabled(m_index);
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast moves the pointer to the second base class; a plain `this` turned into void *
        // would point at the wrong one.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    // Press first: a tool that runs the first action selects the tab.
    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    void doAction(const QString &name) override
    {
        if (!isValid() || isAccessibleActionBlocked(m_bar))
            return;
        // Focus belongs to the whole bar, so focusing a tab selects it first; the focus then shows
        // on it as the current tab.
        if (name == pressAction() || name == setFocusAction())
            m_bar->setCurrentIndex(m_index);
        if (name == setFocusAction())
            m_bar->setFocus(Qt::OtherFocusReason);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<AuditTabBar> m_bar;
    int m_index;
};

// The bar as a tab list of its tabs alone (its scroll buttons are not tabs).
class TabBarAccessible : public QAccessibleWidget {
public:
    explicit TabBarAccessible(AuditTabBar *bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
    ~TabBarAccessible() override
    {
        // Tabs have no QObject whose end would free them, so the list deletes each interface it
        // registered.
        for (QAccessible::Id id : std::as_const(m_tabs))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return bar()->count(); }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= bar()->count())
            return nullptr;
        // A missing index yields 0, which is no registered id, so the tab is created below; later
        // calls return that same interface.
        if (const QAccessible::Id id = m_tabs.value(index))
            return QAccessible::accessibleInterface(id);
        auto *tab = new TabAccessible(bar(), index);
        m_tabs.insert(index, QAccessible::registerAccessibleInterface(tab));
        return tab;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Looks only among the tabs that child() has already made; for another interface the
        // result is -1.
        for (auto it = m_tabs.cbegin(); it != m_tabs.cend(); ++it) {
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key();
        }
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const int index = bar()->tabAt(bar()->mapFromGlobal(QPoint(x, y)));
        return index >= 0 ? child(index) : nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        return bar()->hasFocus() && bar()->currentIndex() >= 0 ? child(bar()->currentIndex()) : nullptr;
    }

private:
    AuditTabBar *bar() const { return static_cast<AuditTabBar *>(widget()); }
    mutable QHash<int, QAccessible::Id> m_tabs;
};

QAccessibleInterface *tabBarAccessible(const QString &, QObject *object)
{
    if (auto *bar = qobject_cast<AuditTabBar *>(object))
        return new TabBarAccessible(bar);
    return nullptr;
}

} // namespace

AuditTabBar::AuditTabBar(QWidget *parent) : QTabBar(parent)
{
    // The static is initialised once, with the first bar; the comma expression gives the void call
    // a value to store.
    static const bool installed = (QAccessible::installFactory(tabBarAccessible), true);
    Q_UNUSED(installed);
    setExpanding(false);
    setDrawBase(false);
    setUsesScrollButtons(true);
    setElideMode(Qt::ElideNone);
    setFocusPolicy(Qt::StrongFocus);
}

void AuditTabBar::addLabel(const QString &label)
{
    QString text = label;
    // QTabBar reads a single & as a shortcut marker, so "R&D" is stored as "R&&D" and shownText
    // turns it back.
    addTab(text.replace(QLatin1Char('&'), QStringLiteral("&&")));
}

QString AuditTabBar::shownText(int index) const
{
    return tabText(index).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

QSize AuditTabBar::tabSizeHint(int index) const
{
    // Measures each tab in the heavier style of the selected one, so widths stay the same as the
    // selection moves.
    const QFontMetrics fm(AuditStyle::strong().applyTo(font()));
    return {fm.horizontalAdvance(shownText(index)) + 2 * AuditStyle::cardPadding, fm.height() + 2 * AuditStyle::gap};
}

void AuditTabBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(0, height() - 1, width(), 1), AppTheme::bdrLight(this));
    for (int i = 0; i < count(); ++i) {
        const QRect r = tabRect(i);
        const bool selected = i == currentIndex();
        p.setFont((selected ? AuditStyle::strong() : AuditStyle::body()).applyTo(font()));
        p.setPen(selected ? AuditStyle::highlight() : AppTheme::txtSecondary(this));
        p.drawText(r, Qt::AlignCenter, shownText(i));
        // QRect::bottom() is the last row inside the rectangle: for 40 rows from 0 it is 39, so
        // this fills rows 38 and 39.
        if (selected)
            p.fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 2), AuditStyle::highlight());
        // The focus frame uses the highlight pen set above and stays inside the tab: for a 100 by
        // 40 tab at 0, 0 its lines run from 2 to 97 across and 2 to 36 down, clear of the
        // underline at 38.
        if (selected && hasFocus())
            p.drawRect(r.adjusted(2, 2, -3, -4));
    }
}

} // namespace solmek
