/*
 * Zooms a widget tree by rewriting its fonts, size limits, margins, spacings and spacers. For each
 * one it keeps a base value, as the owner set it, and the applied value, as the scope left it. A
 * pass scales from the base, so rounding does not pile up over several zoom changes, and a current
 * value that differs from the applied one is taken as the owner's new base. The factor comes from
 * a provider or from setZoom() and passes through applyZoom(), which walks the whole tree again.
 * Between passes, eventFilter() picks up widgets that join later and fonts that change.
 */
#include "kit/zoom_scope.h"

#include "app/root_scope.h"
#include "providers/zoom_provider.h"
#include "utils/role_based_navigation.h"
#include "utils/widget_context.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QLayout>
#include <QSpacerItem>

#include <cmath>

namespace solmek {

namespace {

// A QFont has either a pixel size or a point size, and the other reads -1, so the kind that is set
// gets scaled. Pixel sizes stop at 1 because QFont refuses zero. Percentage letter spacing already
// grows with the font; only absolute spacing needs the factor.
QFont scaledFont(const QFont &base, double zoom)
{
    QFont f = base;
    if (base.pixelSize() > 0)
        f.setPixelSize(std::max(1, int(std::lround(base.pixelSize() * zoom))));
    else if (base.pointSizeF() > 0)
        f.setPointSizeF(base.pointSizeF() * zoom);
    if (base.letterSpacingType() == QFont::AbsoluteSpacing)
        f.setLetterSpacing(QFont::AbsoluteSpacing, base.letterSpacing() * zoom);
    return f;
}

bool sameSize(const QFont &a, const QFont &b)
{
    return a.pixelSize() == b.pixelSize() && a.pointSizeF() == b.pointSizeF();
}

// A layout's own spacing, or -1 where it has none of its own kind.
int spacingOf(QLayout *layout, bool vertical)
{
    if (auto *grid = qobject_cast<QGridLayout *>(layout))
        return vertical ? grid->verticalSpacing() : grid->horizontalSpacing();
    if (auto *form = qobject_cast<QFormLayout *>(layout))
        return vertical ? form->verticalSpacing() : form->horizontalSpacing();
    // Other layouts have a single spacing, handled as the horizontal one; the -1 makes
    // visitLayout() skip the vertical turn.
    return vertical ? -1 : layout->spacing();
}

void setSpacingOf(QLayout *layout, bool vertical, int spacing)
{
    if (auto *grid = qobject_cast<QGridLayout *>(layout))
        vertical ? grid->setVerticalSpacing(spacing) : grid->setHorizontalSpacing(spacing);
    else if (auto *form = qobject_cast<QFormLayout *>(layout))
        vertical ? form->setVerticalSpacing(spacing) : form->setHorizontalSpacing(spacing);
    else if (!vertical)
        layout->setSpacing(spacing);
}

} // namespace

// The first walk runs at 1.0: it records the base values and installs the event filters before any
// zoom is applied.
ZoomScope::ZoomScope(QWidget *child, QWidget *parent) : QWidget(parent), m_child(child)
{
    setObjectName(QStringLiteral("zoomScope"));
    if (child) {
        child->setParent(this);
        visitTree(child);
    }
}

// Left to ~QWidget, the children would die after the hash members, and their destroyed handlers
// would write into hashes that are gone.
ZoomScope::~ZoomScope()
{
    // The tree goes while the records its widgets report their end to still exist.
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

// Replaces an earlier provider and ends a factor fixed by setZoom(). Passing null keeps the
// current zoom, and the next show looks for the root scope's provider again.
void ZoomScope::setProvider(ZoomProvider *provider)
{
    if (m_provider)
        disconnect(m_provider, nullptr, this, nullptr);
    m_provider = provider;
    m_fixed = false;
    if (!provider)
        return;
    connect(provider, &ZoomProvider::changed, this, [this] {
        if (m_provider && !m_fixed)
            applyZoom(m_provider->zoom());
    });
    applyZoom(provider->zoom());
}

void ZoomScope::setZoom(double zoom)
{
    // A provider may stay connected, but its changes are ignored while this is set, and
    // showEvent() does not look for one.
    m_fixed = true;
    applyZoom(zoom);
}

// The nearest scope wins, and a scope counts as its own. The walk ends at the first window, so a
// dialog whose parent sits inside a scope still gets 1.0, matching visitTree(), which leaves such
// windows unscaled.
double ZoomScope::zoomOf(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        if (const auto *scope = qobject_cast<const ZoomScope *>(w))
            return scope->zoom();
        if (w->isWindow())
            break;
    }
    return 1.0;
}

int ZoomScope::scaled(const QWidget *widget, int px) { return int(std::lround(px * zoomOf(widget))); }

qreal ZoomScope::scaledF(const QWidget *widget, qreal px) { return px * zoomOf(widget); }

QSize ZoomScope::sizeHint() const { return m_child ? m_child->sizeHint() : QSize(); }

// The child may need more room than the scope has; it then reaches past the scope's edges and is
// clipped there, rather than pushing the window to grow.
QSize ZoomScope::minimumSizeHint() const { return {0, 0}; }

void ZoomScope::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_child)
        m_child->setGeometry(rect());
    updateMediaWidth();
}

void ZoomScope::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The lookup waits for the first show because the scope may not have been placed under its
    // final ancestors when it was built.
    if (!m_provider && !m_fixed) {
        if (RootScope *root = RoleBasedNavigation::rootScopeOf(this))
            setProvider(&root->zoom());
    }
    if (m_child)
        m_child->setGeometry(rect());
}

void ZoomScope::applyZoom(double zoom)
{
    // NaN passes the first comparison and is caught by isfinite(). An unchanged factor returns
    // early and spares a walk over the tree.
    if (zoom <= 0 || !std::isfinite(zoom) || zoom == m_zoom)
        return;
    m_zoom = zoom;
    applyAll();
    updateMediaWidth();
}

// Depends on both the width and the factor, so resizing and zooming each call it. A scope 1200
// wide at 1.5 reports 800.
void ZoomScope::updateMediaWidth()
{
    // At exactly 1.0 the page keeps seeing the window; otherwise the box it is laid out in.
    WidgetContext::setMediaWidth(this, m_zoom == 1.0 ? std::nullopt : std::optional<double>(width() / m_zoom));
}

// Halves round away from zero: 5 at 1.5 is 7.5 and becomes 8.
int ZoomScope::scale(int px) const { return int(std::lround(px * m_zoom)); }

void ZoomScope::applyAll()
{
    applyOwnFont();
    if (m_child)
        visitTree(m_child);
    if (!m_child)
        return;
    // Painted widgets that read zoomOf() measure and draw again.
    const QList<QWidget *> inside = m_child->findChildren<QWidget *>();
    for (QWidget *w : inside) {
        w->updateGeometry();
        w->update();
    }
    m_child->updateGeometry();
    m_child->update();
}

void ZoomScope::applyOwnFont()
{
    // Only the size is set here, so everything else keeps following the parent; the widgets
    // without a font of their own inherit the zoomed size.
    const QFont inherited = parentWidget() ? parentWidget()->font() : QApplication::font();
    // The size is taken from the parent's font, not the scope's own, which already carries the
    // factor: 1.5 applied twice would give 2.25. At 1.0 this font stays empty, and setting it
    // drops the earlier override.
    QFont own;
    if (m_zoom != 1.0) {
        if (inherited.pixelSize() > 0)
            own.setPixelSize(std::max(1, scale(inherited.pixelSize())));
        else
            own.setPointSizeF(inherited.pointSizeF() * m_zoom);
    }
    // setFont() sends FontChange to the widgets inside before it returns; the flag keeps
    // eventFilter() from taking those for changes by their owners.
    m_applying = true;
    setFont(own);
    m_applying = false;
}

void ZoomScope::visitTree(QWidget *widget)
{
    // Separate windows (menus, popups) opened from inside are not part of the page.
    if (!widget || (widget != m_child && widget->isWindow()))
        return;
    visitWidget(widget);
    for (QObject *object : widget->children()) {
        if (object->isWidgetType())
            visitTree(static_cast<QWidget *>(object));
    }
}

// The first visit records base values; later visits compare before scaling. With a base minimum of
// 100 at 1.5, 150 is applied. If the owner then sets 120, the next pass at 2.0 finds 120 instead
// of 150, takes it as the base and applies 240.
void ZoomScope::visitWidget(QWidget *widget)
{
    auto it = m_widgets.find(widget);
    if (it == m_widgets.end()) {
        WidgetMetrics metrics;
        // A widget without its own font inherits the scope's zoomed one; recording that as a base
        // would zoom it twice.
        if (widget->testAttribute(Qt::WA_SetFont))
            metrics.baseFont = widget->font();
        metrics.baseMin = widget->minimumSize();
        metrics.baseMax = widget->maximumSize();
        metrics.appliedMin = metrics.baseMin;
        metrics.appliedMax = metrics.baseMax;
        it = m_widgets.insert(widget, metrics);
        widget->installEventFilter(this);
        // Drops the record with the widget, so a later widget at the same address does not start
        // with its values.
        connect(widget, &QObject::destroyed, this, [this, widget] { m_widgets.remove(widget); });
    } else {
        // Whatever the owner set since the last pass is its new unzoomed value.
        if (widget->minimumSize() != it->appliedMin)
            it->baseMin = widget->minimumSize();
        if (widget->maximumSize() != it->appliedMax)
            it->baseMax = widget->maximumSize();
    }
    WidgetMetrics &metrics = *it;
    applyFont(widget, metrics);

    auto scaledSize = [this](const QSize &size) {
        // QWIDGETSIZE_MAX means no limit and stays as it is; a factor below 1 would turn it into a
        // real one.
        return QSize(size.width() >= QWIDGETSIZE_MAX ? QWIDGETSIZE_MAX : scale(size.width()),
                     size.height() >= QWIDGETSIZE_MAX ? QWIDGETSIZE_MAX : scale(size.height()));
    };
    const QSize min = scaledSize(metrics.baseMin);
    const QSize max = scaledSize(metrics.baseMax);
    m_applying = true;
    if (widget->minimumSize() != min)
        widget->setMinimumSize(min);
    if (widget->maximumSize() != max)
        widget->setMaximumSize(max);
    m_applying = false;
    // Read back from the widget, so a value it adjusted is not mistaken for the owner's next time.
    metrics.appliedMin = widget->minimumSize();
    metrics.appliedMax = widget->maximumSize();

    if (QLayout *layout = widget->layout())
        visitLayout(layout);
}

void ZoomScope::applyFont(QWidget *widget, WidgetMetrics &metrics)
{
    if (!metrics.baseFont)
        return;
    const QFont font = scaledFont(*metrics.baseFont, m_zoom);
    // Stored even when the widget already matches, since onFontChange() compares against it.
    metrics.appliedFont = font;
    if (sameSize(widget->font(), font) && widget->font().letterSpacing() == font.letterSpacing())
        return;
    m_applying = true;
    widget->setFont(font);
    m_applying = false;
}

void ZoomScope::onFontChange(QWidget *widget)
{
    auto it = m_widgets.find(widget);
    if (it == m_widgets.end())
        return;
    // The owner went back to the inherited font, which follows the scope's zoom without a record.
    if (!widget->testAttribute(Qt::WA_SetFont)) {
        it->baseFont.reset();
        it->appliedFont.reset();
        return;
    }
    // Our own font coming back (or the parent's change passing by) leaves the base as it is.
    if (it->appliedFont && sameSize(widget->font(), *it->appliedFont))
        return;
    // Unlike sizes, a new font is scaled at once: 14 pixels set at 1.5 become the base and show as
    // 21.
    it->baseFont = widget->font();
    applyFont(widget, *it);
}

void ZoomScope::visitLayout(QLayout *layout)
{
    auto it = m_layouts.find(layout);
    if (it == m_layouts.end()) {
        LayoutMetrics metrics;
        metrics.baseMargins = metrics.appliedMargins = layout->contentsMargins();
        metrics.baseSpacing = metrics.appliedSpacing = spacingOf(layout, false);
        metrics.baseVertical = metrics.appliedVertical = spacingOf(layout, true);
        it = m_layouts.insert(layout, metrics);
        // The layout and spacer pointers serve only as hash keys here; what they point to may
        // already be destroyed.
        connect(layout, &QObject::destroyed, this, [this, layout] {
            // Its spacers went with it.
            for (QSpacerItem *spacer : m_layouts.value(layout).spacers)
                m_spacers.remove(spacer);
            m_layouts.remove(layout);
        });
    } else {
        if (layout->contentsMargins() != it->appliedMargins)
            it->baseMargins = layout->contentsMargins();
        if (spacingOf(layout, false) != it->appliedSpacing)
            it->baseSpacing = spacingOf(layout, false);
        if (spacingOf(layout, true) != it->appliedVertical)
            it->baseVertical = spacingOf(layout, true);
    }
    LayoutMetrics &metrics = *it;
    const QMargins m = metrics.baseMargins;
    const QMargins margins(scale(m.left()), scale(m.top()), scale(m.right()), scale(m.bottom()));
    if (layout->contentsMargins() != margins)
        layout->setContentsMargins(margins);
    metrics.appliedMargins = layout->contentsMargins();
    for (bool vertical : {false, true}) {
        const int base = vertical ? metrics.baseVertical : metrics.baseSpacing;
        // Negative means no spacing of this kind. Scaling it would write a meaningless value, such
        // as -2 from -1 at 1.5.
        if (base < 0)
            continue;
        if (spacingOf(layout, vertical) != scale(base))
            setSpacingOf(layout, vertical, scale(base));
        (vertical ? metrics.appliedVertical : metrics.appliedSpacing) = spacingOf(layout, vertical);
    }

    // Inner layouts add their own records, which may move this one: look it up again.
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        // Widget items match neither branch, as visitTree() reaches those widgets through their
        // parent.
        if (QLayout *inner = item->layout()) {
            visitLayout(inner);
        } else if (QSpacerItem *spacer = item->spacerItem()) {
            QList<QSpacerItem *> &spacers = m_layouts[layout].spacers;
            if (!spacers.contains(spacer))
                spacers.append(spacer);
            visitSpacer(spacer, layout);
        }
    }
}

// A spacer is no QObject and cannot announce its end, so its record is removed by the handler of
// the layout that lists it.
void ZoomScope::visitSpacer(QSpacerItem *spacer, QLayout *owner)
{
    auto it = m_spacers.find(spacer);
    if (it == m_spacers.end())
        it = m_spacers.insert(spacer, SpacerMetrics{spacer->sizeHint(), spacer->sizeHint()});
    else if (spacer->sizeHint() != it->applied)
        it->base = spacer->sizeHint();
    const QSize size(scale(it->base.width()), scale(it->base.height()));
    if (spacer->sizeHint() != size) {
        // changeSize() falls back to default policies when none are passed, which would stop a
        // stretching spacer from expanding. It also does not tell the layout, hence the
        // invalidate().
        const QSizePolicy policy = spacer->sizePolicy();
        spacer->changeSize(size.width(), size.height(), policy.horizontalPolicy(), policy.verticalPolicy());
        owner->invalidate();
    }
    it->applied = spacer->sizeHint();
}

// Only observes: the events go on to their widgets. Anything arriving while m_applying is set
// comes from the scope's own writes and is skipped.
bool ZoomScope::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_applying && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        switch (event->type()) {
        // ChildAdded would come too early, while the child is still being constructed and has not
        // set its own font or sizes.
        case QEvent::ChildPolished: {
            // A widget joined the tree (built now, or polished on its first show).
            QObject *child = static_cast<QChildEvent *>(event)->child();
            if (child && child->isWidgetType())
                visitTree(static_cast<QWidget *>(child));
            break;
        }
        case QEvent::FontChange: onFontChange(widget); break;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace solmek
