#pragma once

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace solmek {

// A painted on-off switch; its track takes the accent when on. Reported as a check box with
// its checked state, named by what it switches.
class DashboardSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit DashboardSwitch(const QString &accessibleName, bool on, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

// The grab handle of a reorderable row: a drag from it carries the row's index, and Alt+Up or
// Alt+Down moves the row by one from the keyboard.
class ReorderHandle : public QWidget {
    Q_OBJECT
public:
    static constexpr const char *mimeType = "application/x-solmek-reorder-row";

    ReorderHandle(int index, const QString &title, QWidget *parent = nullptr);
    int index() const { return m_index; }
    QSize sizeHint() const override;

Q_SIGNALS:
    // `slot`: where the row goes, counted with the row still in its old place.
    void moveRequested(int from, int slot);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    int m_index;
    QPoint m_pressAt;
    bool m_pressed = false;
};

// Rows with grab handles, a title and an optional trailing control, reordered by drag and drop
// or from the keyboard. The list only asks for a move; its owner applies it and sets the rows
// again (the moved row's handle keeps the focus).
class ReorderList : public QWidget {
    Q_OBJECT
public:
    enum class RowStyle { plain, card };
    using Trailing = std::function<QWidget *(int index, QWidget *parent)>;

    explicit ReorderList(RowStyle style, QWidget *parent = nullptr);
    // `keys` name the rows (object names "row-" + key); `titles` are shown.
    void setRows(const QStringList &keys, const QStringList &titles, const Trailing &trailing = {});
    QList<ReorderHandle *> handles() const;

    // The list after moving the entry at `from` to `slot` (0..size, counted with the entry
    // still in place): taken out, then put in at `slot`, less one when it came from above.
    template <typename T>
    static QList<T> moved(QList<T> list, int from, int slot)
    {
        if (from < 0 || from >= list.size() || slot < 0 || slot > list.size())
            return list;
        const int to = slot - (from < slot ? 1 : 0);
        T entry = list.takeAt(from);
        list.insert(to, entry);
        return list;
    }

Q_SIGNALS:
    void moveRequested(int from, int slot);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int slotAt(int y) const;

    RowStyle m_style;
    QVBoxLayout *m_layout = nullptr;
    QList<QPointer<QWidget>> m_rows;
    int m_dropSlot = -1;
    int m_focusAfter = -1;
};

} // namespace solmek
