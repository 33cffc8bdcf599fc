#pragma once

#include <QObject>
#include <QString>

namespace solmek {

// An editable text value with its selection, shared by a text editor view and the model behind
// it. Tells `changed()` on every change of text or selection, so a listener that cares about the
// text alone compares it with what it saw last.
class TextEditingController : public QObject {
    Q_OBJECT
public:
    explicit TextEditingController(const QString &text = QString(), QObject *parent = nullptr);

    const QString &text() const { return m_text; }
    int selectionStart() const { return m_selectionStart; }
    int selectionEnd() const { return m_selectionEnd; }

    // Puts the cursor at the end of the new text.
    void setText(const QString &text);
    // Both ends are clamped to the text.
    void setSelection(int start, int end);

Q_SIGNALS:
    void changed();

private:
    QString m_text;
    int m_selectionStart = 0;
    int m_selectionEnd = 0;
};

} // namespace solmek
