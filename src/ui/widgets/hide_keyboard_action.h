#pragma once

#include "shell/page_chrome.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace solmek {

class GlyphButton;

// The title bar's "Hide keyboard" of a page with a text field: shown only while the field has
// focus, and pressing it drops that focus. The scaffold builds its actions while the page is still
// being constructed, so the buttons wait until the page attaches itself.
class HideKeyboardAction {
public:
    explicit HideKeyboardAction(QString objectName);

    // The page's one title-bar action.
    PageActions actions() const;

    // The page is there: its buttons show while `focused()` holds, follow `changed` of `page` and
    // press `dismiss`.
    template <typename Page>
    void attach(Page *page, void (Page::*changed)(bool), bool (Page::*focused)() const, void (Page::*dismiss)())
    {
        attachTo(
            page, [page, focused] { return (page->*focused)(); }, [page, dismiss] { (page->*dismiss)(); },
            [page, changed](QObject *context, std::function<void()> show) {
                QObject::connect(page, changed, context, [show = std::move(show)](bool) { show(); });
            });
    }

private:
    using Connect = std::function<void(QObject *context, std::function<void()> show)>;
    struct State {
        QString objectName;
        QPointer<QObject> page;
        std::function<bool()> focused;
        std::function<void()> dismiss;
        Connect connect;
        QList<QPointer<GlyphButton>> waiting;
        void follow(GlyphButton *button);
    };

    void attachTo(QObject *page, std::function<bool()> focused, std::function<void()> dismiss, Connect connect);

    std::shared_ptr<State> m_state;
};

} // namespace solmek
