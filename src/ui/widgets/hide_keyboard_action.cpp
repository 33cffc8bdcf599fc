/*
 * Builds title-bar buttons whose state lives in a shared struct, so builders handed out before the
 * page attaches still reach it. A button built early is hidden and queued; attachTo fills in the
 * page and its callbacks, then connects the queued buttons. A button built later is connected at
 * once.
 */
#include "widgets/hide_keyboard_action.h"

#include "kit/glyph_button.h"
#include "theme/glyphs.h"

namespace solmek {

HideKeyboardAction::HideKeyboardAction(QString objectName) : m_state(std::make_shared<State>())
{
    m_state->objectName = std::move(objectName);
}

PageActions HideKeyboardAction::actions() const
{
    const std::shared_ptr<State> state = m_state;
    return std::make_shared<const QList<PageActionBuilder>>(QList<PageActionBuilder>{[state]() -> QWidget * {
        auto *button = new GlyphButton(Glyph::keyboardOff, QStringLiteral("Hide keyboard"));
        button->setObjectName(state->objectName);
        button->setToolTip(QStringLiteral("Hide keyboard"));
        // Taking focus would end the field's focus it is there for.
        button->setFocusPolicy(Qt::NoFocus);
        QObject::connect(button, &QAbstractButton::clicked, button, [state] {
            // `dismiss` holds a raw page pointer, so it runs only while the page lives.
            if (state->page && state->dismiss)
                state->dismiss();
        });
        if (state->page) {
            state->follow(button);
        } else {
            button->hide();
            state->waiting.append(button);
        }
        return button;
    }});
}

void HideKeyboardAction::State::follow(GlyphButton *button)
{
    // Copied into the callback, which outlives this call. The page is tested first because
    // `focused` also holds it as a raw pointer.
    QPointer<QObject> watched = page;
    const std::function<bool()> isFocused = focused;
    const auto show = [button, watched, isFocused] { button->setVisible(watched && isFocused()); };
    show();
    connect(button, show);
}

void HideKeyboardAction::attachTo(QObject *page, std::function<bool()> focused, std::function<void()> dismiss,
                                  Connect connect)
{
    // The fields are set before the loop, since follow reads them and calls `focused` at once.
    m_state->page = page;
    m_state->focused = std::move(focused);
    m_state->dismiss = std::move(dismiss);
    m_state->connect = std::move(connect);
    for (const QPointer<GlyphButton> &button : std::as_const(m_state->waiting)) {
        // A button deleted while waiting leaves a null pointer here.
        if (button)
            m_state->follow(button);
    }
    m_state->waiting.clear();
}

} // namespace solmek
