/*
 * Paints and lays out the small widgets a conversation shows beside its messages: placeholder
 * bubbles, a centred error text, a spinner, a gap and a quiet failure line. None of them knows the
 * chat or its data source: texts and the retry callback are handed in. The painted widgets ask the
 * theme for their colours on each paint and store none. The spinner alone changes by itself: a
 * timer that runs while it is shown advances an angle, and the next paint reads that angle.
 */
#include "features/chat/conversation/conversation_view_parts.h"

#include "features/chat/conversation_row_style.h"
#include "kit/box_painter.h"
#include "kit/elegant_button_clean.h"
#include "kit/elided_text.h"

#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace solmek {

namespace {
constexpr int kSkeletonBubble = 60;
constexpr int kSkeletonRadius = 18;
constexpr int kSkeletonInset = 60;
constexpr int kOlderSpinner = 20;
constexpr int kPollingSpinner = 16;
// At 12 degrees a step, a full turn takes 30 steps, about 480 ms.
constexpr int kSpinnerStepMs = 16;
} // namespace

ConversationSkeleton::ConversationSkeleton(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("conversationSkeleton"));
    setAccessibleName(QStringLiteral("Loading messages"));
}

void ConversationSkeleton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const BoxStyle bubble{.fill = withAlpha(AppTheme::txtSecondary(this), 0.1), .radius = kSkeletonRadius};
    const int pad = AppTheme::space16;
    for (int i = 0; i < 3; ++i) {
        const int y = pad + i * (kSkeletonBubble + AppTheme::space16);
        // The middle bubble keeps to the left edge and the other two to the right, like two sides
        // of a talk. In the second width the space16 terms cancel out, since pad is space16 too,
        // so all three are equally wide. With a pad of 16 and a width of 400, each is 308 wide:
        // the middle one starts at x 16, the others at x 76, which leaves 16 free on their right.
        const QRect r = i == 1 ? QRect(pad, y, width() - 2 * pad - kSkeletonInset, kSkeletonBubble)
                               : QRect(pad + kSkeletonInset, y,
                                       width() - 2 * pad - kSkeletonInset - AppTheme::space16 + pad, kSkeletonBubble);
        paintRoundedBox(p, r, bubble);
    }
}

ConversationErrorState::ConversationErrorState(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("conversationErrorState"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(AppTheme::space24, AppTheme::space24, AppTheme::space24, AppTheme::space24);
    // Equal stretches above and below the text hold it in the vertical middle at any height.
    column->addStretch(1);
    m_text = new ElidedText(QString(), AppTheme::bodyMedium(), &AppTheme::txtSecondary, 0, this);
    m_text->setAlignment(Qt::AlignCenter);
    column->addWidget(m_text);
    column->addStretch(1);
}

void ConversationErrorState::setText(const QString &text) { m_text->setText(text); }
QString ConversationErrorState::text() const { return m_text->text(); }

ConversationSpinnerRow::ConversationSpinnerRow(Kind kind, const QString &text, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_text(text), m_tick(new QTimer(this))
{
    setObjectName(kind == Kind::polling ? QStringLiteral("pollingIndicator") : QStringLiteral("loadingOlderIndicator"));
    setAccessibleName(kind == Kind::polling ? text : QStringLiteral("Loading older messages"));
    m_tick->setInterval(kSpinnerStepMs);
    connect(m_tick, &QTimer::timeout, this, [this] {
        // The angle stays within 0 to 348, as the step after 348 wraps to 0.
        m_angle = (m_angle + 12) % 360;
        update();
    });
}

QSize ConversationSpinnerRow::sizeHint() const
{
    if (m_kind == Kind::loadingOlder)
        return {kOlderSpinner, kOlderSpinner + 2 * AppTheme::space12};
    // Measured with the font that paintEvent draws with; if the two differed, the text would be
    // cut off or stand off centre.
    const QFontMetrics fm(ConversationRowStyle::forWidget(this).polling.font());
    return {kPollingSpinner + AppTheme::space8 + fm.horizontalAdvance(m_text),
            std::max(kPollingSpinner, fm.height()) + 2 * AppTheme::space8};
}

// The timer runs from show to hide, so a row that is built but hidden causes no repaints. The
// angle is kept, and the ring goes on from where it stopped.
void ConversationSpinnerRow::showEvent(QShowEvent *) { m_tick->start(); }
void ConversationSpinnerRow::hideEvent(QHideEvent *) { m_tick->stop(); }

void ConversationSpinnerRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int size = m_kind == Kind::loadingOlder ? kOlderSpinner : kPollingSpinner;
    const ConversationRowStyle s = ConversationRowStyle::forWidget(this);
    const QFontMetrics fm(s.polling.font());
    const int textW = m_kind == Kind::polling ? AppTheme::space8 + fm.horizontalAdvance(m_text) : 0;
    // Ring, gap and text are centred as one block. For a text 76 wide, a gap of 8 and a row of
    // 300, textW is 84 and x is (300 - 16 - 84) / 2 = 100, so the text starts at 124.
    const int x = (width() - size - textW) / 2;
    // Inset by 1 on each side because the pen is 2 wide and straddles the line; the stroke then
    // fills the size without being clipped.
    const QRectF ring(x + 1, (height() - size) / 2.0 + 1, size - 2, size - 2);
    const QColor color = m_kind == Kind::loadingOlder ? withAlpha(AppTheme::txtSecondary(this), 0.5)
                                                      : withAlpha(AppTheme::schemePrimary(), 0.6);
    p.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, counterclockwise. The negated start makes
    // the three-quarter ring turn clockwise as the angle grows.
    p.drawArc(ring, -m_angle * 16, 270 * 16);
    if (m_kind == Kind::polling) {
        p.setFont(s.polling.font());
        p.setPen(withAlpha(AppTheme::txtPrimary(this), 0.5));
        p.drawText(QRect(x + size + AppTheme::space8, 0, textW, height()), Qt::AlignLeft | Qt::AlignVCenter, m_text);
    }
}

ConversationSpacerRow::ConversationSpacerRow(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("olderSpacer"));
}

QSize ConversationSpacerRow::sizeHint() const { return {0, AppTheme::space8}; }

ConversationQuietErrorRow::ConversationQuietErrorRow(const QString &text, std::function<void()> onRetry,
                                                     QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("conversationQuietError"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(AppTheme::space4, AppTheme::space4, AppTheme::space4, AppTheme::space8);
    column->setSpacing(AppTheme::space8);
    m_text = new ElidedText(text, ConversationRowStyle::forWidget(this).quietError, &AppTheme::txtTertiary, 0, this);
    m_text->setObjectName(QStringLiteral("conversationQuietErrorText"));
    m_text->setAlignment(Qt::AlignCenter);
    column->addWidget(m_text);
    // An empty callback gives no button, so the row is the text alone.
    if (onRetry) {
        m_retry = new CleanButton(QStringLiteral("Retry"), std::move(onRetry), CleanButtonVariant::outline, this);
        m_retry->setObjectName(QStringLiteral("retryButton"));
        column->addWidget(m_retry, 0, Qt::AlignHCenter);
    }
}

QString ConversationQuietErrorRow::text() const { return m_text->text(); }

} // namespace solmek
