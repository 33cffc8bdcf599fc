#include "shell/debug_console.h"

#include "kit/elegant_surface_label.h"
#include "kit/glyph_button.h"
#include "services/logging/console_log_service.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"
#include "theme/styles/shell_style.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace solmek {

namespace {
constexpr int kPollMs = 500;
constexpr int kPadX = 12;
constexpr int kHeaderHeight = 32;
} // namespace

DebugConsole::DebugConsole(std::function<void()> onClose, double height, std::function<void(double)> onHeightChanged,
                           QWidget *parent)
    : QWidget(parent),
      m_onClose(std::move(onClose)),
      m_onHeightChanged(std::move(onHeightChanged)),
      m_height(clampHeight(height))
{
    setObjectName(QStringLiteral("debugConsole"));
    setFixedHeight(int(m_height));
    const ShellStyle style = ShellStyle::forWidget(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, handleHeight, 0, 0);
    column->setSpacing(0);

    auto *header = new QWidget(this);
    header->setFixedHeight(kHeaderHeight);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(kPadX, 0, AppTheme::space4, 0);
    row->addWidget(
        new ElegantSurfaceLabel(QStringLiteral("CONSOLE"), style.consoleTitle, &AppTheme::txtSecondary, header));
    row->addStretch(1);
    m_close = new GlyphButton(Glyph::x, QStringLiteral("Close console"), header);
    m_close->setObjectName(QStringLiteral("closeConsole"));
    m_close->setTapRadius(kHeaderHeight / 2 - 2);
    connect(m_close, &QAbstractButton::clicked, this, [this] {
        if (m_onClose)
            m_onClose();
    });
    row->addWidget(m_close);
    column->addWidget(header);

    m_lines = new QPlainTextEdit(this);
    m_lines->setObjectName(QStringLiteral("consoleLines"));
    m_lines->setAccessibleName(QStringLiteral("Console log"));
    m_lines->setReadOnly(true);
    m_lines->setFrameShape(QFrame::NoFrame);
    m_lines->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_lines->setFont(style.consoleLine.applyTo(QFontDatabase::systemFont(QFontDatabase::FixedFont)));
    column->addWidget(m_lines, 1);

    setCursor(Qt::ArrowCursor);
    m_poll.setInterval(kPollMs);
    connect(&m_poll, &QTimer::timeout, this, &DebugConsole::refresh);
}

double DebugConsole::clampHeight(double height) { return std::clamp(height, minHeight, maxHeight); }

void DebugConsole::setPanelHeight(double height)
{
    m_height = clampHeight(height);
    setFixedHeight(int(m_height));
}

void DebugConsole::refresh()
{
    const QList<ConsoleLogEntry> entries = ConsoleLogService::instance().entries();
    if (int(entries.size()) == m_shownCount)
        return;
    m_shownCount = int(entries.size());
    QStringList text;
    text.reserve(entries.size());
    for (const ConsoleLogEntry &entry : entries)
        text << entry.time.toString(QStringLiteral("HH:mm:ss.zzz")) + QLatin1Char(' ') + entry.message;
    QScrollBar *bar = m_lines->verticalScrollBar();
    const bool atEnd = bar->value() == bar->maximum();
    m_lines->setPlainText(text.join(QLatin1Char('\n')));
    if (atEnd)
        bar->setValue(bar->maximum());
}

void DebugConsole::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_shownCount = -1;
    refresh();
    m_poll.start();
}

void DebugConsole::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_poll.stop();
}

void DebugConsole::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && event->position().y() < handleHeight) {
        m_dragStartY = event->globalPosition().y();
        m_dragStartHeight = m_height;
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void DebugConsole::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragStartY) {
        setCursor(event->position().y() < handleHeight ? Qt::SizeVerCursor : Qt::ArrowCursor);
        QWidget::mouseMoveEvent(event);
        return;
    }
    // Dragging the top edge up makes the panel taller.
    const double next = clampHeight(m_dragStartHeight - (event->globalPosition().y() - *m_dragStartY));
    if (next != m_height) {
        setPanelHeight(next);
        if (m_onHeightChanged)
            m_onHeightChanged(next);
    }
    event->accept();
}

void DebugConsole::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragStartY.reset();
    QWidget::mouseReleaseEvent(event);
}

void DebugConsole::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), AppTheme::sidebarBackground(this));
    p.fillRect(QRect(0, 0, width(), 1), AppTheme::sidebarBorderColor(this));
}

} // namespace solmek
