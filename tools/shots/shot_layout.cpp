/*
 * Builds margin-free columns and rows through one box-layout helper, and a frame that sizes its
 * page by hand instead of through a layout.
 */
#include "shot_layout.h"

#include "platform/overlay_host.h"

#include <QBoxLayout>

namespace solmek::shots {

namespace {
QWidget *box(QBoxLayout::Direction direction, std::initializer_list<QWidget *> children, int spacing, bool stretch)
{
    auto *w = new QWidget;
    auto *l = new QBoxLayout(direction, w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(spacing);
    for (QWidget *c : children)
        l->addWidget(c);
    // The stretch takes the spare length, so the children stay packed at the start.
    if (stretch)
        l->addStretch();
    return w;
}
} // namespace

QWidget *shotColumn(std::initializer_list<QWidget *> children, int spacing, bool stretch)
{
    return box(QBoxLayout::TopToBottom, children, spacing, stretch);
}

QWidget *shotRow(std::initializer_list<QWidget *> children, int spacing, bool stretch)
{
    return box(QBoxLayout::LeftToRight, children, spacing, stretch);
}

ShotPageFrame::ShotPageFrame(QWidget *page, bool overlays) : m_page(page)
{
    page->setParent(this);
    if (overlays)
        OverlayHost::install(this);
}

// No layout manages the page, so without this it would keep its old size when the frame changes.
void ShotPageFrame::resizeEvent(QResizeEvent *) { m_page->setGeometry(rect()); }

} // namespace solmek::shots
