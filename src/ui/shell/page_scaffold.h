#pragma once

#include "shell/page_chrome.h"

#include <QWidget>

namespace solmek {

// Declares a page's chrome for the shell's top bar while the page is mounted: it pushes the
// chrome when made, replaces it when its inputs change and pops it when it goes. It draws
// nothing of its own: its view is the page's content.
class PageScaffold : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        std::optional<QString> title;
        PageActions actions;
        std::optional<bool> showBack;
        std::function<void()> onBack;
        bool hideToggles = false;
    };

    PageScaffold(QWidget *child, Inputs inputs, QWidget *parent = nullptr);
    ~PageScaffold() override;

    QWidget *child() const { return m_child; }
    const Inputs &inputs() const { return m_inputs; }
    // Nothing happens when the new inputs have an equal title, the same actions list object, the
    // same back flag, no back action on either side and the same toggle flag; otherwise the
    // chrome is replaced.
    void setInputs(Inputs inputs);
    void setTitle(const std::optional<QString> &title);

    // The chrome of the scaffold's current inputs (a new record).
    PageChromeRef snapshot() const;

private:
    QWidget *m_child = nullptr;
    Inputs m_inputs;
    PageChromeRegistry::EntryRef m_entry;
};

} // namespace solmek
