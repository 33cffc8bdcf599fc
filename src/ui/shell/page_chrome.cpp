/*
 * Keeps the chrome of the mounted pages in a stack and signals when a different record becomes
 * current. Push, replace and pop change the stack or the entry first and report through
 * setCurrent, so listeners already see the new state.
 */
#include "shell/page_chrome.h"

namespace solmek {

PageChromeRegistry &PageChromeRegistry::instance()
{
    // Allocated once and not deleted, so a page destroyed late can still pop its entry.
    static PageChromeRegistry *registry = new PageChromeRegistry();
    return *registry;
}

const PageChromeRef &PageChromeRegistry::emptyChrome()
{
    static const PageChromeRef empty = std::make_shared<const PageChrome>();
    return empty;
}

PageChromeRegistry::PageChromeRegistry() : m_current(emptyChrome()) {}

void PageChromeRegistry::setCurrent(PageChromeRef chrome)
{
    // Popping an entry below the top ends here, without a signal.
    if (chrome == m_current)
        return;
    m_current = std::move(chrome);
    Q_EMIT currentChanged();
}

PageChromeRegistry::EntryRef PageChromeRegistry::push(PageChromeRef chrome)
{
    auto entry = std::make_shared<Entry>(Entry{chrome});
    m_stack.append(entry);
    setCurrent(std::move(chrome));
    return entry;
}

void PageChromeRegistry::replace(const EntryRef &entry, PageChromeRef chrome)
{
    if (!entry)
        return;
    entry->chrome = chrome;
    if (!m_stack.isEmpty() && m_stack.last() == entry)
        setCurrent(std::move(chrome));
}

void PageChromeRegistry::pop(const EntryRef &entry)
{
    m_stack.removeAll(entry);
    setCurrent(m_stack.isEmpty() ? emptyChrome() : m_stack.last()->chrome);
}

} // namespace solmek
