/*
 * Lets assistive technology read a state view's own role and busy flag: the first view built
 * registers a factory, through which Qt later wraps such a view in an accessible object that asks
 * the widget itself.
 */
#include "kit/list_page_frame_state.h"

#include <QAccessibleWidget>

namespace solmek {

namespace {

// A state view reports its role, and a loading view that it is busy.
class StateAccessible : public QAccessibleWidget {
public:
    explicit StateAccessible(ListPageFrameState *view) : QAccessibleWidget(view, view->role()) {}
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.busy = static_cast<const ListPageFrameState *>(widget())->isBusy();
        return s;
    }
};

QAccessibleInterface *stateAccessibleFactory(const QString &key, QObject *object)
{
    if (key == QLatin1String("solmek::ListPageFrameState") && object && object->isWidgetType())
        return new StateAccessible(static_cast<ListPageFrameState *>(object));
    return nullptr;
}

} // namespace

ListPageFrameState::ListPageFrameState(QAccessible::Role role, bool busy, QWidget *parent)
    : QWidget(parent), m_role(role), m_busy(busy)
{
    // The initialiser of a function-local static runs once, so later views do not register the
    // factory again; the comma operator gives the void call a value to store.
    static const bool installed = (QAccessible::installFactory(stateAccessibleFactory), true);
    Q_UNUSED(installed);
}

} // namespace solmek
