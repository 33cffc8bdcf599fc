#pragma once

#include <QPointer>

#include <memory>

namespace solmek {

class OverlayEntry;

// What showElegantPopup returns. Pages keep it to toggle the menu from its anchor (open when
// there is none or it isDismissed, else dismiss it) and to close it from elsewhere. Every way
// the menu closes (a choice, a tap outside, Escape, back, dismiss()) marks it dismissed, so
// the next click on the anchor opens it again.
class ElegantPopupHandle {
public:
    // A handle of nothing shown: already dismissed.
    ElegantPopupHandle();

    bool isDismissed() const { return m_state->dismissed; }
    // Closes the menu once; later calls do nothing.
    void dismiss();

private:
    struct State {
        bool dismissed = true;
        QPointer<OverlayEntry> entry;
    };
    explicit ElegantPopupHandle(std::shared_ptr<State> state);

    std::shared_ptr<State> m_state;
    friend class ElegantPopupMenu;
};

} // namespace solmek
