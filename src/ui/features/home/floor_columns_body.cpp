/*
 * Rearranges three blocks between three layouts as the width or the camera's expanded state
 * changes, and supplies the scaffold settings a floor page starts from. Resizes and
 * setCameraExpanded both pick a mode through modeFor and hand it to apply, which rebuilds the
 * layout only when the mode differs. The blocks stay children of the body throughout; only the
 * layout around them is replaced.
 */
#include "features/home/floor_columns_body.h"

#include "features/home/floor_pages_style.h"

#include <QBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace solmek {

AppScaffold::Inputs floorPageInputs(const QString &title)
{
    AppScaffold::Inputs inputs;
    inputs.title = title;
    // The body needs its layout from the start, since a page adds its content through
    // inputs().body->layout().
    inputs.body = new QWidget;
    auto *layout = new QVBoxLayout(inputs.body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    inputs.showBack = true;
    inputs.maxContentWidth = AppScaffold::unlimitedWidth;
    inputs.scrollable = true;
    return inputs;
}

namespace fs = floor_style;

FloorColumnsBody::FloorColumnsBody(QWidget *camera, QWidget *underCamera, QWidget *side, int stackedCameraGap,
                                   QWidget *parent)
    : QWidget(parent), m_camera(camera), m_under(underCamera), m_side(side), m_stackedCameraGap(stackedCameraGap)
{
    for (QWidget *w : {m_camera, m_under, m_side}) {
        w->setParent(this);
        // Widths come from the columns' shares, never from what the blocks would like.
        QSizePolicy policy = w->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Ignored);
        w->setSizePolicy(policy);
    }
    setContentsMargins(fs::bodyMargins);
    apply(Mode::stacked);
}

bool FloorColumnsBody::isWide(int innerWidth) { return innerWidth >= fs::wideFrom; }

FloorColumnsBody::Mode FloorColumnsBody::modeFor(int innerWidth) const
{
    if (!isWide(innerWidth))
        return Mode::stacked;
    return m_expanded ? Mode::cameraAbove : Mode::columns;
}

// On a narrow body the flag is only remembered: the mode stays stacked, no signal goes out, and
// the camera spans the columns once the body is wide enough.
void FloorColumnsBody::setCameraExpanded(bool expanded)
{
    m_expanded = expanded;
    apply(modeFor(contentsRect().width()));
}

// The width is taken inside the side margins of 24 px each, so a body 928 px wide leaves 880 and
// is just wide; 927 stacks.
void FloorColumnsBody::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    apply(modeFor(contentsRect().width()));
}

void FloorColumnsBody::apply(Mode mode)
{
    if (m_applied && mode == m_mode)
        return;
    // False only for the constructor's call, so the first arrangement is not announced.
    const bool changed = m_applied;
    m_applied = true;
    m_mode = mode;
    // A widget holds one layout, so the old one must go before the next is set. Its nested layouts
    // go with it, the blocks do not.
    delete layout();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    switch (mode) {
    case Mode::columns: {
        auto *row = new QHBoxLayout;
        row->setSpacing(fs::columnGap);
        auto *left = new QVBoxLayout;
        left->setSpacing(0);
        left->addWidget(m_camera);
        left->addSpacing(fs::blockGap);
        left->addWidget(m_under);
        left->addStretch(1);
        row->addLayout(left, fs::leftFlex);
        auto *right = new QVBoxLayout;
        right->addWidget(m_side);
        right->addStretch(1);
        row->addLayout(right, fs::rightFlex);
        outer->addLayout(row);
        break;
    }
    case Mode::cameraAbove: {
        outer->addWidget(m_camera);
        outer->addSpacing(fs::sectionGap);
        auto *row = new QHBoxLayout;
        row->setSpacing(fs::columnGap);
        row->addWidget(m_under, 1, Qt::AlignTop);
        row->addWidget(m_side, 1, Qt::AlignTop);
        outer->addLayout(row);
        break;
    }
    case Mode::stacked:
        outer->addWidget(m_camera);
        outer->addSpacing(m_stackedCameraGap);
        outer->addWidget(m_under);
        outer->addSpacing(fs::sectionGap);
        outer->addWidget(m_side);
        break;
    }
    outer->addStretch(1);
    if (changed)
        Q_EMIT modeChanged(mode);
}

} // namespace solmek
