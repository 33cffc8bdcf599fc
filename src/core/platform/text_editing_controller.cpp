/*
 * Changes text and selection, emitting changed() once per effective change, after all fields are
 * set, so listeners read a consistent state.
 */
#include "platform/text_editing_controller.h"

#include <algorithm>

namespace solmek {

TextEditingController::TextEditingController(const QString &text, QObject *parent)
    : QObject(parent), m_text(text), m_selectionStart(int(text.size())), m_selectionEnd(int(text.size()))
{
}

void TextEditingController::setText(const QString &text)
{
    const int end = int(text.size());
    // The same text with the cursor elsewhere still counts as a change, because the cursor moves.
    if (text == m_text && m_selectionStart == end && m_selectionEnd == end)
        return;
    m_text = text;
    m_selectionStart = end;
    m_selectionEnd = end;
    Q_EMIT changed();
}

void TextEditingController::setSelection(int start, int end)
{
    const int size = int(m_text.size());
    // Clamped before comparing: in a text of 5, (3, 9) becomes (3, 5), and repeating it emits
    // nothing.
    start = std::clamp(start, 0, size);
    end = std::clamp(end, 0, size);
    if (start == m_selectionStart && end == m_selectionEnd)
        return;
    m_selectionStart = start;
    m_selectionEnd = end;
    Q_EMIT changed();
}

} // namespace solmek
