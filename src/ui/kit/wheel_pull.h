#pragma once

#include "kit/list_page_frame.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace solmek {

// Wheel travel up past the top of a scroll area: the desktop form of pull-to-refresh.
class WheelPull {
public:
    // True once the wheel has gone `ListPageFrame::pullDistance` up over `area`'s viewport while
    // it sits at its top; any other wheel step starts the count again.
    bool pulled(const QScrollArea *area, const QObject *watched, const QEvent *event)
    {
        if (!area || watched != area->viewport() || event->type() != QEvent::Wheel)
            return false;
        const int delta = static_cast<const QWheelEvent *>(event)->angleDelta().y();
        if (delta <= 0 || area->verticalScrollBar()->value() != 0) {
            m_travel = 0;
            return false;
        }
        m_travel += delta;
        if (m_travel < ListPageFrame::pullDistance)
            return false;
        m_travel = 0;
        return true;
    }

private:
    int m_travel = 0;
};

} // namespace solmek
