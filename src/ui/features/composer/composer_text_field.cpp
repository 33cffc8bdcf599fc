/*
 * Keeps a plain text edit and the owner's text controller equal in both directions and sizes the
 * field to its text. Typing goes through pushToController() and controller changes through
 * pullFromController(); m_syncing stops either one from setting off the other. Changes of text,
 * width or font call updateGeometry(), which makes the layout ask sizeHint() again.
 */
#include "features/composer/composer_text_field.h"

#include "features/composer/composer_style.h"
#include "platform/text_editing_controller.h"
#include "theme/app_theme.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>

namespace solmek {

ComposerTextField::ComposerTextField(TextEditingController *controller, int maxHeight, QWidget *parent)
    : QPlainTextEdit(parent), m_controller(controller), m_maxHeight(maxHeight)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setTabChangesFocus(true);
    // The fixed vertical policy makes the layout use the height of sizeHint(), which is how the
    // field grows line by line.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    document()->setDocumentMargin(0);
    // With the transparent Base colour from applyTheme(), this lets the frame painted by the bar
    // show through.
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    applyTheme();
    if (m_controller) {
        pullFromController();
        connect(m_controller, &TextEditingController::changed, this, &ComposerTextField::pullFromController);
    }
    connect(this, &QPlainTextEdit::textChanged, this, &ComposerTextField::pushToController);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { updateGeometry(); });
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, &ComposerTextField::applyTheme);
}

void ComposerTextField::setHintText(const QString &hint)
{
    m_hint = hint;
    setPlaceholderText(hint);
    // Fills only an empty name, so one that is already set stays when the hint changes.
    if (accessibleName().isEmpty())
        setAccessibleName(hint);
}

void ComposerTextField::applyTheme()
{
    const ComposerStyle style = ComposerStyle::forWidget(this);
    setFont(style.fieldType.font());
    QPalette p = palette();
    p.setColor(QPalette::Text, style.fieldText);
    p.setColor(QPalette::Base, QColor(Qt::transparent));
    p.setColor(QPalette::PlaceholderText, style.hintText);
    setPalette(p);
    updateGeometry();
}

void ComposerTextField::pullFromController()
{
    // Equal text returns early, because setPlainText() would reset the cursor and the undo history
    // for nothing.
    if (!m_controller || m_syncing || toPlainText() == m_controller->text())
        return;
    m_syncing = true;
    setPlainText(m_controller->text());
    QTextCursor cursor = textCursor();
    // setPlainText() leaves the cursor at the start; moving it to the end lets the user type on
    // after the new text.
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
    m_syncing = false;
}

void ComposerTextField::pushToController()
{
    if (!m_controller || m_syncing)
        return;
    m_syncing = true;
    m_controller->setText(toPlainText());
    const QTextCursor cursor = textCursor();
    m_controller->setSelection(cursor.selectionStart(), cursor.selectionEnd());
    m_syncing = false;
}

int ComposerTextField::contentHeight() const
{
    const QFontMetrics metrics(font());
    int lines = 0;
    // Counts lines after wrapping. Paragraphs of 3 and 1 lines with a spacing of 20 and no frame
    // give 4 * 20 + 4 = 84; eight such lines give 164, which a maximum of 150 cuts off. A block
    // not yet laid out counts as one line.
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        lines += qMax(1, block.layout() ? block.layout()->lineCount() : 1);
    lines = qMax(1, lines);
    return lines * metrics.lineSpacing() + 2 * frameWidth() + 4;
}

QSize ComposerTextField::sizeHint() const
{
    return {QPlainTextEdit::sizeHint().width(), qMin(m_maxHeight, contentHeight())};
}

QSize ComposerTextField::minimumSizeHint() const { return {0, qMin(m_maxHeight, contentHeight())}; }

void ComposerTextField::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    // A new width can wrap the text differently, so the height is asked for again once the base
    // class has handled the resize.
    updateGeometry();
}

void ComposerTextField::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        viewport()->update();
}

} // namespace solmek
