/*
 * Puts the wrapped view into a layout without margins and keeps a registrar whose callback asks
 * the subclass for a snapshot each time it runs.
 */
#include "features/chat/contextual_list_view.h"

#include "widgets/mixins/screen_context_registrar.h"

#include <QVBoxLayout>

namespace solmek {

ContextualListViewBase::ContextualListViewBase(QWidget *child, QWidget *parent) : QWidget(parent), m_child(child)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A null child is accepted and leaves the layout empty.
    if (child)
        layout->addWidget(child);
    m_registration = new ScreenContextRegistrar(
        this, [this]() -> std::optional<ScreenSnapshot> { return buildSnapshot(); },
        ScreenContextRegistration::RouteMode::anyRoute);
}

ContextualListViewBase::~ContextualListViewBase()
{
    // Clears the registry while the snapshot can still be built.
    delete m_registration;
}

void ContextualListViewBase::inputsChanged() { m_registration->registerAgain(); }

} // namespace solmek
