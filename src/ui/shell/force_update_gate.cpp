#include "shell/force_update_gate.h"

#include "services/app/update_service.h"

#include <QStackedLayout>

namespace solmek {

ForceUpdateGate::ForceUpdateGate(QWidget *child, QWidget *parent) : QWidget(parent), m_child(child)
{
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    if (!m_child)
        m_child = new QWidget(this);
    m_stack->addWidget(m_child);
    m_blockingView = new QWidget(this);
    m_blockingView->setAutoFillBackground(true);
    m_stack->addWidget(m_blockingView);
    connect(&UpdateService::instance(), &UpdateService::changed, this, &ForceUpdateGate::follow);
    follow();
}

bool ForceUpdateGate::isBlocking() const { return m_stack->currentWidget() == m_blockingView; }

void ForceUpdateGate::follow()
{
    m_stack->setCurrentWidget(UpdateService::instance().isForceUpdateRequired() ? m_blockingView : m_child);
}

} // namespace solmek
