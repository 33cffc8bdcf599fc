/*
 * Wraps a page's widget in a layout without margins and holds one registry entry for it from
 * constructor to destructor. New inputs are compared, stored and then published as a fresh record;
 * a new title takes the same path.
 */
#include "shell/page_scaffold.h"

#include <QVBoxLayout>

namespace solmek {

PageScaffold::PageScaffold(QWidget *child, Inputs inputs, QWidget *parent)
    : QWidget(parent), m_child(child), m_inputs(std::move(inputs))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child)
        layout->addWidget(child);
    m_entry = PageChromeRegistry::instance().push(snapshot());
}

PageScaffold::~PageScaffold() { PageChromeRegistry::instance().pop(m_entry); }

PageChromeRef PageScaffold::snapshot() const
{
    return std::make_shared<const PageChrome>(
        PageChrome{m_inputs.title, m_inputs.actions, m_inputs.showBack, m_inputs.onBack, m_inputs.hideToggles});
}

void PageScaffold::setInputs(Inputs inputs)
{
    // Two back actions are never known to be equal: only "none" on both sides is.
    const bool same = inputs.title == m_inputs.title && inputs.actions == m_inputs.actions &&
                      inputs.showBack == m_inputs.showBack && !inputs.onBack && !m_inputs.onBack &&
                      inputs.hideToggles == m_inputs.hideToggles;
    // Stored even when nothing differs, and only after the comparison, since this moves `inputs`
    // away. It must also come before snapshot(), which reads m_inputs.
    m_inputs = std::move(inputs);
    if (!same)
        PageChromeRegistry::instance().replace(m_entry, snapshot());
}

void PageScaffold::setTitle(const std::optional<QString> &title)
{
    Inputs next = m_inputs;
    next.title = title;
    setInputs(std::move(next));
}

} // namespace solmek
