/*
 * Gives KitLineEdit an accessible interface whose edits go through the same path as typing. A
 * factory, installed by the first KitLineEdit made, creates the interface when Qt asks for one by
 * class name. Reads go through shown(), the text as displayed, while setting, inserting, replacing
 * and deleting text all end in typeOver(), which turns a range into a selection and edits that.
 */
#include "kit/kit_line_edit.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <algorithm>

namespace solmek {

namespace {

// Qt's own line-edit interface sets the text with setText(), which a listener for typing never
// hears; this one types it.
class KitLineEditAccessible : public QAccessibleWidget,
                              public QAccessibleTextInterface,
                              public QAccessibleEditableTextInterface {
public:
    explicit KitLineEditAccessible(KitLineEdit *edit) : QAccessibleWidget(edit, QAccessible::EditableText) {}

    KitLineEdit *edit() const { return static_cast<KitLineEdit *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        // The result is a void pointer, so each cast must first pick the matching base: with
        // several bases their addresses differ, and returning plain this would hand out the wrong
        // one.
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        // A read-only field does not offer the editing interface here.
        if (t == QAccessible::EditableTextInterface && !edit()->isReadOnly())
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !edit()->isReadOnly();
        s.readOnly = edit()->isReadOnly();
        // Every echo mode but Normal counts as a password, including the one that shows text only
        // while editing.
        s.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
        s.selectableText = true;
        s.focusable = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return shown();
        if (t == QAccessible::Name) {
            // A field without a name of its own is announced by its placeholder.
            const QString name = QAccessibleWidget::text(t);
            return name.isEmpty() ? edit()->placeholderText() : name;
        }
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t != QAccessible::Value || edit()->isReadOnly()) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        // Measured on the real text, not on shown(): with NoEcho the displayed text is empty, and
        // a range taken from it would leave the old entry in place.
        edit()->typeOver(0, int(edit()->text().size()), text);
    }

    // Text interface: a hidden entry reads as its mask, never as what was typed.
    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        if (index == 0 && edit()->hasSelectedText()) {
            *start = edit()->selectionStart();
            *end = *start + edit()->selectionLength();
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { edit()->deselect(); }
    // The interface speaks of start and end, QLineEdit of start and length: 2 to 5 becomes 2 and
    // 3.
    void setSelection(int, int start, int end) override { edit()->setSelection(start, end - start); }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    // mid() takes a length of -1 as "up to the end", so a reversed range such as 3 to 2 is held at
    // 0 and reads as empty.
    QString text(int start, int end) const override { return shown().mid(start, std::max(0, end - start)); }
    int characterCount() const override { return int(shown().size()); }
    // Answers with the whole field in screen coordinates, whichever character is asked for.
    QRect characterRect(int) const override
    {
        const QRect r = edit()->rect();
        return QRect(edit()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    // A line edit scrolls to keep its cursor in view, so moving the cursor brings the position
    // into sight.
    void scrollToSubstring(int start, int) override { edit()->setCursorPosition(start); }
    QString attributes(int offset, int *start, int *end) const override
    {
        *start = *end = offset;
        return {};
    }

    // Editable text interface.
    void deleteText(int start, int end) override { edit()->typeOver(start, end, QString()); }
    void insertText(int offset, const QString &text) override { edit()->typeOver(offset, offset, text); }
    void replaceText(int start, int end, const QString &text) override { edit()->typeOver(start, end, text); }

private:
    QString shown() const { return edit()->displayText(); }
};

QAccessibleInterface *kitLineEditFactory(const QString &className, QObject *object)
{
    // The cast is static, so the class name and the widget check have to come first. A null result
    // leaves the object to other factories.
    if (className == QLatin1String("solmek::KitLineEdit") && object && object->isWidgetType())
        return new KitLineEditAccessible(static_cast<KitLineEdit *>(object));
    return nullptr;
}

} // namespace

KitLineEdit::KitLineEdit(QWidget *parent) : QLineEdit(parent)
{
    // The static initialiser runs once, so later fields do not install the factory again.
    static const bool installed = (QAccessible::installFactory(kitLineEditFactory), true);
    Q_UNUSED(installed);
}

void KitLineEdit::typeOver(int start, int end, const QString &text)
{
    const int length = int(this->text().size());
    // The start is clamped first because it is the lower bound for the end. In a text of 5
    // characters, 3 to 1 becomes an insertion at 3, and 4 to 9 covers only the last character.
    start = std::clamp(start, 0, length);
    end = std::clamp(end, start, length);
    // The selection made here is what del() removes or insert() replaces. An empty range only
    // places the cursor, which also drops an earlier selection that insert() would otherwise
    // overwrite.
    if (end > start)
        setSelection(start, end - start);
    else
        setCursorPosition(start);
    // insert() runs the validator and the length limit and emits textEdited, as typing does.
    if (text.isEmpty() && end > start)
        del();
    else
        insert(text);
}

} // namespace solmek
