#pragma once

#include "kit/kit_button.h"
#include "models/entity_records.h"

#include <QList>
#include <QTimer>

namespace solmek {

class ElidedText;
class ShimmerLoader;

// One note in the list: title (with a lock when private), a two-line preview, the first three
// tags and the age. A press held down (or "Select" from its context menu) asks to select it; in
// selection mode it is checkable and shows a marker.
class NoteCard : public KitButton {
    Q_OBJECT
public:
    static constexpr int maxTags = 3;

    explicit NoteCard(Note note, QWidget *parent = nullptr);

    const Note &note() const { return m_note; }
    void setSelectionState(bool selectionMode, bool selected);
    bool inSelectionMode() const { return m_selectionMode; }
    bool isSelected() const { return m_selected; }
    QList<ElidedText *> tagTexts() const { return m_tags; }
    bool showsLock() const { return m_note.isPrivate; }
    // One tag as the cards and the note page draw it.
    static QWidget *tagPill(const QString &tag, QWidget *parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    void selectRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    Note m_note;
    bool m_selectionMode = false;
    bool m_selected = false;
    bool m_held = false;
    QTimer m_hold;
    QWidget *m_marker = nullptr;
    QList<ElidedText *> m_tags;
};

// A placeholder for a note card while the first page loads: a title bar, two text lines (the
// second 70% of the window's width) and two chip bars.
class NoteSkeletonCard : public QWidget {
    Q_OBJECT
public:
    explicit NoteSkeletonCard(QWidget *parent = nullptr);
    ShimmerLoader *secondLine() const { return m_second; }
    // The page's whole skeleton: the cards one under another.
    static QWidget *column();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void followWindowWidth();

    ShimmerLoader *m_title = nullptr;
    ShimmerLoader *m_second = nullptr;
};

} // namespace solmek
