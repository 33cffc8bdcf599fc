#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace solmek {

// Builds one of a page's actions for the top bar (the bar owns what it builds).
using PageActionBuilder = std::function<QWidget *()>;
// A page's action list; two lists are the same only when they are the same object.
using PageActions = std::shared_ptr<const QList<PageActionBuilder>>;

// What a page declares for the shell's top bar. Immutable: a change is a new record, and two
// records are the same only when they are the same object (PageChromeRef).
struct PageChrome {
    std::optional<QString> title;
    PageActions actions;          // null: none
    std::optional<bool> showBack; // absent: the top bar decides
    std::function<void()> onBack; // empty: none
    bool hideToggles = false;     // the top bar leaves out its column and panel toggles
};
using PageChromeRef = std::shared_ptr<const PageChrome>;

// The chrome of every mounted page, the one mounted last on top; `current` is the chrome the
// top bar draws (the empty chrome while nothing is mounted). UI thread only; listeners of
// currentChanged run inside push, replace and pop.
class PageChromeRegistry : public QObject {
    Q_OBJECT
public:
    // The handle of the page that pushed an entry.
    struct Entry {
        PageChromeRef chrome;
    };
    using EntryRef = std::shared_ptr<Entry>;

    static PageChromeRegistry &instance();
    // The record with no title, no actions, no back flag or action, toggles shown (one object).
    static const PageChromeRef &emptyChrome();

    const PageChromeRef &current() const { return m_current; }
    int depth() const { return int(m_stack.size()); }

    EntryRef push(PageChromeRef chrome);
    // Shown at once only when `entry` is on top; otherwise once the entries above it are gone.
    void replace(const EntryRef &entry, PageChromeRef chrome);
    // Removes `entry` wherever it stands; the top entry's chrome (or the empty one) is current.
    void pop(const EntryRef &entry);

Q_SIGNALS:
    void currentChanged();

private:
    PageChromeRegistry();
    void setCurrent(PageChromeRef chrome);

    QList<EntryRef> m_stack; // bottom first
    PageChromeRef m_current;
};

} // namespace solmek
