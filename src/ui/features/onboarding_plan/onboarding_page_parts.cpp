/*
 * Turns a clock's repeating timer into a wait that fires once, and builds the scrolling column
 * that a page fills and empties. The wait and its callback share a generation number, raised by
 * each start() and stop(). A tick that carries an older number does nothing.
 */
#include "features/onboarding_plan/onboarding_page_parts.h"

#include "features/onboarding_plan/onboarding_plan_parts.h"
#include "features/onboarding_plan/onboarding_plan_style.h"
#include "platform/poll_clock.h"
#include "theme/app_theme.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace solmek {

namespace {

// Where the looks differ; the width and the side padding are the same for both.
struct BodyLook {
    const char *scrollName;
    const char *contentName;
    int padV;
    int spacing;
    // Size hints from the layouts alone (see plan_parts::LayoutHinted).
    bool hinted;
};

BodyLook bodyLook(OnboardingLook look)
{
    if (look == OnboardingLook::plan)
        return {"planScroll", "planContent", OnboardingPlanStyle::padV, 0, true};
    return {"onboardingPageBody", "onboardingPageContent", OnboardingPlanStyle::connectPadV, AppTheme::space16, false};
}

QWidget *container(bool hinted) { return hinted ? new plan_parts::LayoutHinted<QWidget> : new QWidget; }

} // namespace

PollClock &OnboardingOneShot::clock() const { return m_clock ? *m_clock : PollClock::system(); }

void OnboardingOneShot::start(int ms, std::function<void()> fire)
{
    stop();
    // Read after stop() has raised the counter, so the number belongs to this wait; read earlier,
    // the wait's own tick would count as outdated.
    const int generation = m_generation;
    m_handle = clock().every(ms, m_context, [this, generation, fire = std::move(fire)] {
        if (generation != m_generation)
            return;
        // The clock's timer repeats, so the first tick ends it. Stopping before firing lets `fire`
        // start a new wait that is not cancelled here.
        stop();
        fire();
    });
}

void OnboardingOneShot::stop()
{
    ++m_generation;
    // Possibly inside the timer's own tick: let the event loop delete it.
    if (QObject *handle = m_handle.release())
        handle->deleteLater();
}

OnboardingPageBody::OnboardingPageBody(OnboardingLook look, QWidget *parent) : QScrollArea(parent)
{
    const BodyLook shape = bodyLook(look);
    setObjectName(QString::fromLatin1(shape.scrollName));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    QWidget *holder = container(shape.hinted);
    holder->setAutoFillBackground(false);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    m_content = container(shape.hinted);
    m_content->setObjectName(QString::fromLatin1(shape.contentName));
    m_content->setMaximumWidth(OnboardingPlanStyle::maxContentWidth);
    m_column = new QVBoxLayout(m_content);
    m_column->setContentsMargins(OnboardingPlanStyle::padH, shape.padV, OnboardingPlanStyle::padH, shape.padV);
    m_column->setSpacing(shape.spacing);
    row->addStretch(0);
    // The content takes the width up to its maximum; past that the two outer stretches share the
    // rest and centre it.
    row->addWidget(m_content, 1);
    row->addStretch(0);
    setWidget(holder);
}

void OnboardingPageBody::clear()
{
    const auto drop = [](QLayoutItem *item) {
        if (QWidget *w = item->widget()) {
            // Deletion waits for the event loop; without hiding, the old widget would still show
            // among the newly built ones.
            w->hide();
            w->deleteLater();
        }
    };
    while (QLayoutItem *item = m_column->takeAt(0)) {
        drop(item);
        if (QLayout *l = item->layout()) {
            // Deleting a layout leaves its widgets alive under the content widget, so a nested row
            // is emptied first, one level down.
            while (QLayoutItem *inner = l->takeAt(0)) {
                drop(inner);
                delete inner;
            }
        }
        delete item;
    }
}

} // namespace solmek
