/*
 * Draws a warning mark for a rejected ad and explains the rejection in two ways. Resting the
 * pointer on the mark starts a delayed wait that ends in a bubble; a click removes the bubble and
 * opens a dialog with the advice and the platform's code. The bubble is a child of the window, not
 * of the mark, so leaving, hiding and destroying the mark each have to clear it away.
 */
#include "features/ads/rejection_indicator.h"

#include "features/ads/ads_style.h"
#include "kit/elegant_dialog_frame.h"
#include "kit/elided_text.h"
#include "platform/overlay_host.h"
#include "platform/poll_clock.h"
#include "state/modal_presence.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVBoxLayout>

#include <cmath>

namespace solmek {

namespace {

using Style = AdsStyle;

// The explanation above the mark: wrapped text on a rounded bubble that lets the pointer
// through.
class RejectionTooltip : public QWidget {
public:
    RejectionTooltip(const QString &text, QWidget *window) : QWidget(window), m_text(text)
    {
        setObjectName(QStringLiteral("rejectionTooltip"));
        // Near the window's top the bubble can cover the mark. If it took the pointer there, the
        // mark would get a leave event and close it again.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAccessibleName(text);
        const Style style = Style::forWidget(this);
        const QFontMetricsF fm(style.tooltipText.font());
        const qreal inner = Style::tooltipMaxWidth - 2 * Style::tooltipPadX;
        // Wraps at the inner width with a height large enough not to matter. Rounding up, say
        // 180.2 to 181, keeps the drawn text from wrapping differently than it was measured.
        const QRectF bounds = fm.boundingRect(QRectF(0, 0, inner, 10000), Qt::TextWordWrap, m_text);
        resize(int(std::ceil(bounds.width())) + 2 * Style::tooltipPadX,
               int(std::ceil(bounds.height())) + 2 * Style::tooltipPadY);
    }
    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Style style = Style::forWidget(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(rect()), Style::tooltipRadius, Style::tooltipRadius);
        p.fillPath(bubble, style.tooltipFill);
        p.setFont(style.tooltipText.font());
        p.setPen(style.tooltipInk);
        p.drawText(
            QRectF(rect()).adjusted(Style::tooltipPadX, Style::tooltipPadY, -Style::tooltipPadX, -Style::tooltipPadY),
            Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, m_text);
    }

private:
    QString m_text;
};

ElidedText *bodyLine(const QString &text, const TextStyle &style, ElidedText::ColorToken color, QWidget *parent)
{
    auto *line = new ElidedText(text, style, color, 0, parent);
    line->setAccessibleName(text);
    return line;
}

} // namespace

// A null `clock` means the system one; passing another lets the caller control the tooltip's
// delay.
RejectionIndicator::RejectionIndicator(AdRejection rejection, QWidget *parent, PollClock *clock)
    : KitButton(parent), m_rejection(std::move(rejection)), m_clock(clock ? clock : &PollClock::system())
{
    setObjectName(QStringLiteral("rejectionIndicator"));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(tooltipText(m_rejection));
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, &RejectionIndicator::showDetails);
}

// The window owns the bubble, so it would stay on screen after the mark is gone unless it is
// deleted here.
RejectionIndicator::~RejectionIndicator()
{
    if (m_tooltip)
        delete m_tooltip.data();
}

// Also serves as the mark's accessible name, so the advice is available without hovering. "Image
// too small" with the action "Use a larger one" gives two paragraphs, the second starting with
// "Try: ".
QString RejectionIndicator::tooltipText(const AdRejection &rejection)
{
    QString text = rejection.plainEnglish;
    if (rejection.suggestedAction)
        text += QStringLiteral("\n\nTry: ") + *rejection.suggestedAction;
    return text;
}

QSize RejectionIndicator::sizeHint() const { return {Style::markSide, Style::markSide}; }

void RejectionIndicator::paintEvent(QPaintEvent *)
{
    const Style style = Style::forWidget(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF glyph((width() - Style::markGlyph) / 2.0, (height() - Style::markGlyph) / 2.0, Style::markGlyph,
                       Style::markGlyph);
    LucideIcon::paint(p, glyph, Glyph::triangleAlert, Style::markGlyph, style.mark);
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), Style::tooltipRadius, this);
}

void RejectionIndicator::enterEvent(QEnterEvent *event)
{
    KitButton::enterEvent(event);
    // A wait already running or a bubble already shown makes a further enter event a no-op.
    if (m_wait || m_tooltip)
        return;
    // The clock repeats, but one tick is wanted: the handler gives up the handle on its first run.
    // Releasing it also empties m_wait, so the reset in showTooltipNow() does not destroy the
    // handle in the middle of its own callback.
    m_wait = m_clock->every(Style::tooltipDelayMs, this, [this] {
        // The handle is inside its own tick: let it go after it.
        if (QObject *handle = m_wait.release())
            handle->deleteLater();
        showTooltipNow();
    });
}

void RejectionIndicator::leaveEvent(QEvent *event)
{
    KitButton::leaveEvent(event);
    hideTooltip();
}

// A mark can be hidden with the pointer still over it, and the bubble would not vanish along with
// it because its parent is the window.
void RejectionIndicator::hideEvent(QHideEvent *event)
{
    KitButton::hideEvent(event);
    hideTooltip();
}

// Ends both stages, the pending wait and the visible bubble. The pointer is cleared at once
// although deletion is deferred, so the next enter event can start afresh.
void RejectionIndicator::hideTooltip()
{
    m_wait.reset();
    if (m_tooltip)
        m_tooltip->deleteLater();
    m_tooltip = nullptr;
}

void RejectionIndicator::showTooltipNow()
{
    m_wait.reset();
    if (m_tooltip || !window())
        return;
    QWidget *top = window();
    auto *tip = new RejectionTooltip(tooltipText(m_rejection), top);
    // Above the mark, centred on it, kept inside the window.
    const QPoint centre = mapTo(top, QPoint(width() / 2, 0));
    // In an 800 px window, a 200 px bubble centred on 790 would start at 690 and is moved to 600;
    // centred on 10 it moves from -90 to 0. The inner max keeps the upper bound from going below
    // the lower one when the bubble is wider than the window.
    int x = centre.x() - tip->width() / 2;
    x = std::clamp(x, 0, std::max(0, top->width() - tip->width()));
    const int y = std::max(0, centre.y() - Style::tooltipGap - tip->height());
    tip->move(x, y);
    tip->show();
    tip->raise();
    m_tooltip = tip;
}

// The bubble goes first so that it does not linger over the dialog. The coroutine takes its own
// copy of the rejection.
void RejectionIndicator::showDetails()
{
    hideTooltip();
    runDetached(showRejectionDetails(this, m_rejection), this, QStringLiteral("RejectionIndicator"));
}

// Completes when the dialog closes, or at once if there is no overlay host. The style is read from
// `context` before the wait; afterwards `context` is not touched.
QCoro::Task<void> showRejectionDetails(QWidget *context, AdRejection rejection)
{
    ModalPresenceScope modal;
    OverlayHost *host = OverlayHost::of(context);
    if (!host)
        co_return;
    const Style style = Style::forWidget(context);
    auto *frame = new ElegantDialogFrame(QStringLiteral("Heads up — there's an issue"));
    frame->setObjectName(QStringLiteral("rejectionDialog"));
    frame->setTitleGlyph(Glyph::triangleAlert, style.mark);
    QPointer<ElegantDialogFrame> guard(frame);

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bodyLine(rejection.plainEnglish, style.bodyText, &AppTheme::txtPrimary, body));
    // Without a suggested action both the caption and its text are left out, and the platform code
    // follows the explanation directly.
    if (rejection.suggestedAction) {
        column->addSpacing(Style::sectionGap);
        column->addWidget(bodyLine(QStringLiteral("What I would try"), style.caption, &AppTheme::txtSecondary, body));
        column->addSpacing(Style::captionGap);
        column->addWidget(bodyLine(*rejection.suggestedAction, style.bodyText, &AppTheme::txtPrimary, body));
    }
    column->addSpacing(Style::sectionGap);
    ElidedText *code = bodyLine(QStringLiteral("Platform code: ") + rejection.platformReason, style.codeText,
                                &AppTheme::txtMuted, body);
    code->setColor(style.mutedGrey);
    code->setObjectName(QStringLiteral("platformCode"));
    column->addWidget(code);
    frame->setBody(body, Style::bodyGap);

    frame->addSecondaryButton(QStringLiteral("Got it"), [guard] {
        if (guard)
            guard->finish(true);
    });
    // Obtained before the push, so the wait is set up before the person can close the dialog.
    auto result = frame->result();
    host->push(frame);
    co_await std::move(result);
}

} // namespace solmek
