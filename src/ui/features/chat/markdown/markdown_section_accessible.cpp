/*
 * Presents a markdown section to assistive technology as read-only text with its links as
 * children. The factory at the end wraps a view in a SectionAccessible, which keeps one registered
 * LinkAccessible per entry of the view's links(). Child queries bring that list up to date
 * silently, while the view's linksChanged and linkFocused signals do the same and also send
 * events. A link child stores just its index and reads text, address and geometry from the view
 * when asked, so a change of content needs no new child. Text offsets are document positions,
 * clamped before use.
 */
#include "features/chat/markdown/markdown_section_accessible.h"

#include "features/chat/markdown/markdown_section_view.h"
#include "kit/kit_accessible.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessibleWidget>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QWindow>

namespace solmek {

namespace {

// One link of a section. Its object is a plain QObject the section owns, so the accessibility
// cache forgets the link when the section drops it or goes away.
class LinkAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // The index is a place in links(), not an identity: after new text the same child may describe
    // another link.
    LinkAccessible(MarkdownSectionView *section, QObject *handle, int index)
        : m_section(section), m_handle(handle), m_index(index)
    {
    }

    // Either pointer turns null when its object is destroyed, and the index can run past the end
    // once the text has fewer links. The other methods test this before they use the section.
    bool isValid() const override { return m_section && m_handle && m_index < m_section->links().size(); }
    QObject *object() const override { return m_handle; }
    QWindow *window() const override { return m_section ? m_section->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_section); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Link; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        const MarkdownTextLink &link = m_section->links().at(m_index);
        switch (t) {
        case QAccessible::Name: return link.text;
        case QAccessible::Description:
        case QAccessible::Value: return link.href;
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    // linkRect() unites the link's pieces on all its lines, so a wrapped link gets one box around
    // them. The box is taken as viewport coordinates and only its corner is mapped; the size stays
    // as it is.
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect local = m_section->linkRect(m_index);
        return QRect(m_section->viewport()->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        // Returns early because the flags below dereference the section, which may be gone.
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.focusable = true;
        s.linked = true;
        // focusedLink() goes by the selection, which outlives the keyboard focus, so the view must
        // have the focus as well.
        s.focused = m_section->hasFocus() && m_section->focusedLink() == m_index;
        s.invisible = !m_section->isVisible();
        s.disabled = !m_section->isEnabled();
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: with two base classes the action interface lies at another address
        // than the object, and a void pointer can't correct that later.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        if (!isValid() || !m_section->isEnabled())
            return {};
        return {pressAction(), setFocusAction()};
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
    // activateLink() emits linkActivated, as a click on the link does. focusLink() selects the
    // link's text and emits linkFocused, which comes back to SectionAccessible and is sent out as
    // a Focus event. Other action names do nothing.
    void doAction(const QString &name) override
    {
        if (!isValid() || !m_section->isEnabled() || isAccessibleActionBlocked(m_section))
            return;
        if (name == pressAction())
            m_section->activateLink(m_index);
        else if (name == setFocusAction())
            m_section->focusLink(m_index);
    }

private:
    QPointer<MarkdownSectionView> m_section;
    QPointer<QObject> m_handle;
    int m_index;
};

// Read-only text (what the default text edit's interface gives) with the links as children.
class SectionAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit SectionAccessible(MarkdownSectionView *section) : QAccessibleWidget(section, QAccessible::EditableText)
    {
        QObject::connect(section, &MarkdownSectionView::linksChanged, &m_context, [this] {
            // Counted before syncLinks() changes the list. With 3 children and 5 links, kept is 3:
            // links 3 and 4 are announced as created, and only 0 to 2 are checked for a new name.
            const qsizetype kept = qMin(m_links.size(), qsizetype(this->section()->links().size()));
            syncLinks(true);
            // A link that kept its place but not its text or address is renamed.
            for (qsizetype i = 0; i < kept; ++i) {
                const MarkdownTextLink &now = this->section()->links().at(i);
                // Positions are not compared, so a link that merely moved stays quiet. The size
                // test covers children that a silent sync added after m_announced was taken.
                if (i < m_announced.size() && now.text == m_announced.at(i).text && now.href == m_announced.at(i).href)
                    continue;
                QAccessibleEvent event(QAccessible::accessibleInterface(m_links.at(i).second),
                                       QAccessible::NameChanged);
                QAccessible::updateAccessibility(&event);
            }
            m_announced = this->section()->links();
        });
        // Links present at creation are taken as known. No child exists for them until the first
        // sync.
        m_announced = section->links();
        QObject::connect(section, &MarkdownSectionView::linkFocused, &m_context, [this](int index) {
            // A link can take the focus before anyone has asked for children; without this sync
            // the list could be empty and the event lost.
            syncLinks(true);
            if (index < m_links.size()) {
                QAccessibleEvent event(QAccessible::accessibleInterface(m_links.at(index).second), QAccessible::Focus);
                QAccessible::updateAccessibility(&event);
            }
        });
    }
    // The links' objects belong to the section: deleting them here could run inside the
    // cache's own teardown.

    MarkdownSectionView *section() const { return static_cast<MarkdownSectionView *>(widget()); }

    // The base class must still answer for the other types, such as the widget's action interface.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return section()->toPlainText();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        s.selectableText = true;
        // The focus is on a link when the keyboard is on one.
        if (section()->focusedLink() >= 0)
            s.focused = false;
        return s;
    }

    // Syncs first, as the text may have changed since the last query. No event is sent, since the
    // caller gets the new count as its answer.
    int childCount() const override
    {
        syncLinks(false);
        return int(m_links.size());
    }
    QAccessibleInterface *child(int index) const override
    {
        syncLinks(false);
        return index >= 0 && index < m_links.size() ? QAccessible::accessibleInterface(m_links.at(index).second)
                                                    : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        syncLinks(false);
        for (int i = 0; i < m_links.size(); ++i) {
            // The cache hands out the same pointer for an id as long as the interface is
            // registered, so comparing pointers is enough.
            if (QAccessible::accessibleInterface(m_links.at(i).second) == child)
                return i;
        }
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        syncLinks(false);
        const QPoint local = section()->viewport()->mapFromGlobal(QPoint(x, y));
        // The first link whose bounding box holds the point is returned.
        for (int i = 0; i < m_links.size(); ++i) {
            if (section()->linkRect(i).contains(local))
                return QAccessible::accessibleInterface(m_links.at(i).second);
        }
        return nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        const int focused = section()->hasFocus() ? section()->focusedLink() : -1;
        syncLinks(false);
        if (focused >= 0 && focused < m_links.size())
            return QAccessible::accessibleInterface(m_links.at(focused).second);
        return QAccessibleWidget::focusChild();
    }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // A text cursor has one selection at most, so an index other than 0 yields an empty range.
        // Start never exceeds end: a selection dragged from 9 back to 4 is given as 4 and 9.
        const QTextCursor cursor = section()->textCursor();
        if (selectionIndex == 0 && cursor.hasSelection()) {
            *startOffset = cursor.selectionStart();
            *endOffset = cursor.selectionEnd();
        }
    }
    int selectionCount() const override { return section()->textCursor().hasSelection() ? 1 : 0; }
    // With room for one selection, adding replaces the present one.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex != 0)
            return;
        // textCursor() returns a copy; the change shows only once it is set back on the view.
        QTextCursor cursor = section()->textCursor();
        cursor.clearSelection();
        section()->setTextCursor(cursor);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex != 0)
            return;
        QTextCursor cursor = section()->textCursor();
        // The anchor goes first and the caret ends at endOffset: offsets 8 and 3 select 3 to 8
        // with the caret at 3. A range that exactly covers a link also makes focusedLink() report
        // that link.
        cursor.setPosition(clamped(startOffset));
        cursor.setPosition(clamped(endOffset), QTextCursor::KeepAnchor);
        section()->setTextCursor(cursor);
    }
    int cursorPosition() const override { return section()->textCursor().position(); }
    void setCursorPosition(int position) override
    {
        QTextCursor cursor = section()->textCursor();
        // Moving without KeepAnchor drops the selection, and with it the focused link.
        cursor.setPosition(clamped(position));
        section()->setTextCursor(cursor);
    }
    QString text(int startOffset, int endOffset) const override
    {
        // A separate cursor on the document leaves the user's selection alone.
        QTextCursor cursor(section()->document());
        cursor.setPosition(clamped(startOffset));
        cursor.setPosition(clamped(endOffset), QTextCursor::KeepAnchor);
        // Qt separates paragraphs with U+2029 in selected text. One character replaces one, so
        // offsets into the result still agree with the document.
        return cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    }
    int characterCount() const override
    {
        // The end position is one less than QTextDocument::characterCount(), which counts the
        // final paragraph separator: "abc" gives 3 here and 4 there. It is also the highest
        // position a cursor can take.
        QTextCursor cursor(section()->document());
        cursor.movePosition(QTextCursor::End);
        return cursor.position();
    }
    QRect characterRect(int offset) const override
    {
        QTextDocument *doc = section()->document();
        const QTextBlock block = doc->findBlock(clamped(offset));
        const QTextLayout *layout = block.layout();
        if (!block.isValid() || !layout)
            return {};
        // Line functions count from the start of the block: offset 13 in a block at 10 is 3.
        const int inBlock = clamped(offset) - block.position();
        const QTextLine line = layout->lineForTextPosition(inBlock);
        // A block whose lines are not laid out yet, as in a long text laid out in steps, has no
        // place to report.
        if (!line.isValid())
            return {};
        const QPointF origin = doc->documentLayout()->blockBoundingRect(block).topLeft();
        const qreal x = line.cursorToX(inBlock);
        // A block's length includes its separator. In "abc" (length 4), position 2 reaches to the
        // edge at 3, while position 3 has no next character, so both edges coincide and the width
        // becomes 1. In right-to-left text the next edge lies to the left, hence the minimum and
        // the absolute value below.
        const qreal next = inBlock < block.length() - 1 ? line.cursorToX(inBlock + 1) : x;
        const QRect local =
            QRectF(origin.x() + qMin(x, next), origin.y() + line.y(), qMax<qreal>(1, qAbs(next - x)), line.height())
                .toAlignedRect();
        return QRect(section()->viewport()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint local = section()->viewport()->mapFromGlobal(point);
        // An exact hit gives -1 where the point is not on text.
        return section()->document()->documentLayout()->hitTest(local, Qt::ExactHit);
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    // QTextCursor ignores a position out of range and stays put, so offsets from clients are
    // bounded first: in a text of 12, -5 becomes 0 and 99 becomes 12.
    int clamped(int offset) const { return qBound(0, offset, characterCount()); }

    // One child per link; a dropped link's object goes, so the cache drops its interface.
    void syncLinks(bool announce) const
    {
        MarkdownSectionView *view = section();
        const int wanted = int(view->links().size());
        // Only the count is matched, always at the tail, so child i keeps index i. Going from 5
        // links to 3 drops children 4 and 3.
        while (m_links.size() > wanted) {
            const auto link = m_links.takeLast();
            if (announce) {
                // Sent before the delete, while the id still leads to an interface.
                QAccessibleEvent event(QAccessible::accessibleInterface(link.second), QAccessible::ObjectDestroyed);
                QAccessible::updateAccessibility(&event);
            }
            // The pointer is null if the view has already destroyed the handle, and deleting null
            // does nothing.
            delete link.first.data();
        }
        while (m_links.size() < wanted) {
            // The view is the parent, so handles left over go with it. Registering gives the
            // interface to the cache, which owns it from then on.
            auto *handle = new QObject(view);
            auto *iface = new LinkAccessible(view, handle, int(m_links.size()));
            const QAccessible::Id id = QAccessible::registerAccessibleInterface(iface);
            // Appended before the event, so a client that answers by asking for children finds the
            // new one in place.
            m_links.append({handle, id});
            if (announce) {
                QAccessibleEvent event(iface, QAccessible::ObjectCreated);
                QAccessible::updateAccessibility(&event);
            }
        }
    }

    // Context object of the connections above. It dies with this interface, which ends them before
    // their captured `this` can dangle.
    QObject m_context;
    // Links as last compared for renaming.
    QList<MarkdownTextLink> m_announced;
    // Entry i stands for link i. Mutable because const queries sync it.
    mutable QList<QPair<QPointer<QObject>, QAccessible::Id>> m_links;
};

QAccessibleInterface *sectionFactory(const QString &, QObject *object)
{
    if (auto *section = qobject_cast<MarkdownSectionView *>(object))
        return new SectionAccessible(section);
    // Null lets Qt go on to other factories for objects of other classes.
    return nullptr;
}

} // namespace

void installMarkdownSectionAccessible()
{
    // Every section view's constructor calls this; the static's initializer runs once, so later
    // calls install nothing.
    static const bool installed = [] {
        QAccessible::installFactory(&sectionFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace solmek
