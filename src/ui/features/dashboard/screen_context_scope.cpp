/*
 * Wraps a child widget and keeps its card registered under a key for as long as the wrapper lives.
 * The constructor and setCard() register, and the destructor unregisters; an empty key skips all
 * of these calls. The registry has to outlive the scope, since the destructor still calls it.
 */
#include "features/dashboard/screen_context_scope.h"

#include "state/screen_context_registry.h"

#include <QVBoxLayout>

namespace solmek {

ScreenContextScope::ScreenContextScope(HomeWidget card, QString key, QWidget *child, QWidget *parent,
                                       ScreenContextRegistry *registry)
    : QWidget(parent),
      m_card(std::move(card)),
      m_key(std::move(key)),
      m_child(child),
      m_registry(registry ? registry : &ScreenContextRegistry::dashboard())
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_child)
        layout->addWidget(m_child);
    registerCard();
}

ScreenContextScope::~ScreenContextScope()
{
    if (!m_key.isEmpty())
        m_registry->unregisterModule(m_key);
}

void ScreenContextScope::setCard(HomeWidget card, QString key)
{
    // Compared before m_key is overwritten: going from "a" to "b" unregisters "a" first, while an
    // unchanged key is just registered again with the new card.
    if (key != m_key && !m_key.isEmpty())
        m_registry->unregisterModule(m_key);
    m_card = std::move(card);
    m_key = std::move(key);
    registerCard();
}

void ScreenContextScope::registerCard()
{
    if (m_key.isEmpty())
        return;
    m_registry->registerModule(
        m_key, ScreenContextRegistry::moduleForTile(m_key, m_card.title, m_card.subtitle, m_card.metadata));
}

} // namespace solmek
