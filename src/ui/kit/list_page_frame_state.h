#pragma once

#include <QAccessible>
#include <QWidget>

namespace solmek {

// One state's view inside a page frame (a skeleton, an empty or not-found view, an error view),
// named by the page and given a role for assistive technology; a loading view says it is busy.
class ListPageFrameState : public QWidget {
    Q_OBJECT
public:
    ListPageFrameState(QAccessible::Role role, bool busy, QWidget *parent = nullptr);

    QAccessible::Role role() const { return m_role; }
    bool isBusy() const { return m_busy; }

private:
    QAccessible::Role m_role;
    bool m_busy;
};

} // namespace solmek
