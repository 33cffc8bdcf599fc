#pragma once

#include "platform/clipboard.h"
#include "services/logging/console_log_service.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QListView;

namespace solmek {

class ConsoleLogModel;
class GlyphButton;

// The console panel under the shell's work row: the captured lines, oldest at the top, with
// level chips and a text filter, auto-scroll, "Copy all", "Clear" and "Close", and a top edge
// that can be dragged to change its height (kept within 120..600). Its filter lives as long as
// the panel: shown again, it starts over with every level and no text.
class DebugConsole : public QWidget {
    Q_OBJECT
public:
    static constexpr double minHeight = 120;
    static constexpr double maxHeight = 600;
    static constexpr int handleHeight = 6;
    static constexpr int copiedMs = 1500;

    DebugConsole(std::function<void()> onClose, double height, std::function<void(double)> onHeightChanged,
                 QWidget *parent = nullptr);
    ~DebugConsole() override;

    void setPanelHeight(double height);
    double panelHeight() const { return m_height; }
    static double clampHeight(double height);

    // Where "Copy all" and the rows' copy go; null restores the system clipboard.
    void setClipboard(Clipboard *clipboard);

    ConsoleLogModel *model() const { return m_model; }
    QListView *list() const { return m_list; }
    QLabel *emptyText() const { return m_empty; }
    QLineEdit *filterField() const { return m_filter; }
    // "ALL", "INF", "WRN" or "ERR".
    QAbstractButton *chip(const QString &label) const;
    GlyphButton *autoScrollButton() const { return m_autoScroll; }
    GlyphButton *copyButton() const { return m_copy; }
    GlyphButton *clearButton() const { return m_clear; }
    GlyphButton *closeButton() const { return m_close; }
    bool copiedShown() const { return m_copiedTimer.isActive(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildToolbar();
    void chipToggled(std::optional<LogLevel> level);
    void syncChips();
    void copyAll();
    void copySelection();
    void showCopied(bool on);
    void followRows();
    void scrollToBottomSoon();

    std::function<void()> m_onClose;
    std::function<void(double)> m_onHeightChanged;
    double m_height;
    std::optional<double> m_dragStartY;
    double m_dragStartHeight = 0;
    ConsoleLogService &m_log;
    QtClipboard m_systemClipboard;
    Clipboard *m_clipboard = &m_systemClipboard;
    ConsoleLogModel *m_model = nullptr;
    QListView *m_list = nullptr;
    QLabel *m_empty = nullptr;
    QLineEdit *m_filter = nullptr;
    QList<QAbstractButton *> m_chips; // ALL, INF, WRN, ERR
    GlyphButton *m_autoScroll = nullptr;
    GlyphButton *m_copy = nullptr;
    GlyphButton *m_clear = nullptr;
    GlyphButton *m_close = nullptr;
    QTimer m_copiedTimer;
};

} // namespace solmek
