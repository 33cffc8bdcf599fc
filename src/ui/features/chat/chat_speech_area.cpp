/*
 * Shows a spoken conversation as bubbles, or an error or empty view in its place. All three views
 * are created once and stacked in one layout, and showTranscript decides which is visible. The
 * transcript arrives as plain text, is parsed into lines, and the bubbles are rebuilt only when
 * those lines differ from the ones on display.
 */
#include "features/chat/chat_speech_area.h"

#include "features/chat/chat_widget_parts.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"
#include "theme/styles/chat_screen_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace solmek {

namespace {

// A transcript bubble: selectable plain text, on the user-bubble colour for the user's lines.
class SpeechBubble : public QLabel {
public:
    SpeechBubble(const SpeechLine &line, QWidget *parent) : QLabel(line.text, parent), m_user(line.fromUser)
    {
        setObjectName(m_user ? QStringLiteral("speechUserBubble") : QStringLiteral("speechAssistantBubble"));
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse);
        setFont(AppTheme::bodyMedium().applyTo(font()));
        setContentsMargins(m_user ? AppTheme::space16 : 0, AppTheme::space12, m_user ? AppTheme::space16 : 0,
                           AppTheme::space12);
        // Works with the stretch set in showTranscript: an assistant bubble expands over its row,
        // a user bubble keeps to its preferred width.
        setSizePolicy(m_user ? QSizePolicy::Preferred : QSizePolicy::Expanding, QSizePolicy::Preferred);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The fill is painted before the base class draws the text, or it would cover the words.
        // Assistant lines have no fill.
        if (m_user) {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(AppTheme::chatBubbleUser(this));
            p.drawRoundedRect(QRectF(rect()), AppTheme::radiusCard, AppTheme::radiusCard);
        }
        QLabel::paintEvent(event);
    }

private:
    bool m_user;
};

QLabel *centredLine(const QString &text, const TextStyle &type, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(type.applyTo(label->font()));
    return label;
}

} // namespace

ChatSpeechArea::ChatSpeechArea(std::optional<int> maxWidth, QWidget *parent) : QWidget(parent), m_maxWidth(maxWidth)
{
    setObjectName(QStringLiteral("chatSpeechArea"));
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);

    m_error = new QWidget(this);
    m_error->setObjectName(QStringLiteral("speechErrorView"));
    auto *error = new QVBoxLayout(m_error);
    error->addStretch(1);
    auto *icon = centredLine(LucideIcon::text(Glyph::circleAlert), AppTheme::headlineLarge(), m_error);
    // The icon font replaces the type style that centredLine has just applied, as the glyph needs
    // it. The accessible name gives a reader a word instead of the glyph's character.
    icon->setFont(LucideIcon::font(ChatScreenStyle::forWidget(this).emptyMonogramSize / 3));
    icon->setAccessibleName(QStringLiteral("Error"));
    error->addWidget(icon);
    error->addWidget(centredLine(errorTitle, AppTheme::headlineSmall(), m_error));
    QLabel *hint = centredLine(errorHint, AppTheme::bodySmall(), m_error);
    hint->setForegroundRole(QPalette::PlaceholderText);
    error->addWidget(hint);
    error->addStretch(1);
    stack->addWidget(m_error);

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_column = new QWidget(m_scroll);
    m_columnLayout = new QVBoxLayout(m_column);
    m_columnLayout->setContentsMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16);
    m_columnLayout->setSpacing(AppTheme::space12);
    m_scroll->setWidget(m_column);
    stack->addWidget(m_scroll);

    m_empty = new ChatEmptyState(this);
    stack->addWidget(m_empty, 1);
    // Sets the first visibility: no lines and no failure, so the empty state shows.
    showTranscript(false, QString());
}

// "User: at 5:30" becomes a user line "at 5:30", because only the first colon splits. Blank lines
// are dropped. The prefixes are case-sensitive, and a line with neither prefix is kept whole as an
// assistant line.
QList<SpeechLine> ChatSpeechArea::parseTranscript(const QString &transcript)
{
    QList<SpeechLine> lines;
    for (const QString &raw : transcript.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        const bool user = line.startsWith(QLatin1String("User:"));
        if (user || line.startsWith(QLatin1String("AI:"))) {
            const QString text = line.mid(line.indexOf(QLatin1Char(':')) + 1).trimmed();
            // A prefix with nothing after it, such as "AI:", adds no bubble.
            if (!text.isEmpty())
                lines.append({user, text});
            continue;
        }
        lines.append({false, line});
    }
    return lines;
}

void ChatSpeechArea::showTranscript(bool failed, const QString &transcript)
{
    const QList<SpeechLine> lines = parseTranscript(transcript);
    // An unchanged transcript leaves the widgets alone, so selected text and the scroll position
    // survive a repeated call.
    if (lines != m_lines) {
        m_lines = lines;
        // Empties the column including the stretch at its end, whose widget is null and harmless
        // to delete. Deleting a row also deletes the bubble inside it.
        while (QLayoutItem *item = m_columnLayout->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        const int inset = ChatScreenStyle::forWidget(this).skeletonInset;
        for (const SpeechLine &line : std::as_const(m_lines)) {
            auto *row = new QWidget(m_column);
            row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            auto *h = new QHBoxLayout(row);
            // The inset goes on the side away from the speaker's edge: left for the user, right
            // for the assistant.
            h->setContentsMargins(line.fromUser ? inset : 0, 0, line.fromUser ? 0 : inset, 0);
            if (line.fromUser)
                h->addStretch(1);
            h->addWidget(new SpeechBubble(line, row), line.fromUser ? 0 : 1);
            // With a maximum width each row is capped and centred; without one it spans the
            // column.
            if (m_maxWidth) {
                row->setMaximumWidth(*m_maxWidth);
                m_columnLayout->addWidget(row, 0, Qt::AlignHCenter);
            } else {
                m_columnLayout->addWidget(row);
            }
        }
        // Takes the spare height, so a short transcript stays at the top. The scroll below is
        // queued to run after this call returns, and m_scroll as its context cancels it if the
        // area is destroyed first, which keeps the captured bar valid.
        m_columnLayout->addStretch(1);
        // The newest line is at the bottom.
        QMetaObject::invokeMethod(
            m_scroll, [bar = m_scroll->verticalScrollBar()] { bar->setValue(bar->maximum()); }, Qt::QueuedConnection);
    }
    // Exactly one view is asked to show. Failure wins over text, yet the lines are still stored
    // and built, so a later successful call with the same transcript only switches views.
    m_error->setVisible(failed);
    m_scroll->setVisible(!failed && !m_lines.isEmpty());
    m_empty->setVisible(!failed && m_lines.isEmpty());
}

} // namespace solmek
