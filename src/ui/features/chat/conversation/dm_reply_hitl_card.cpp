/*
 * Builds one of two bodies for a drafted reply, chosen once in the constructor by whether the
 * snapshot's status is PENDING. The pending body is a card with the draft and two buttons that
 * forward clicks to the caller's callbacks, and it alone can fade, through an opacity effect. The
 * resolved body is a line whose toggled signal is the single path that shows or hides the draft,
 * whether the change comes from a tap or from setExpanded. Each body leaves the other's widget
 * pointers null, so callers must expect null buttons or a null header.
 */
#include "features/chat/conversation/dm_reply_hitl_card.h"

#include "features/chat/conversation_row_style.h"
#include "kit/elegant_button_clean.h"
#include "kit/elegant_card.h"
#include "kit/elegant_chip.h"
#include "kit/elided_text.h"
#include "kit/kit_button.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace solmek {

namespace {

// Text with a 2 px rule on its left, 12 px between them.
class QuoteBlock : public QWidget {
public:
    QuoteBlock(const QString &text, const TextStyle &style, ElidedText::ColorToken color, QColor rule, int maxLines,
               QWidget *parent)
        : QWidget(parent), m_rule(std::move(rule))
    {
        auto *line = new QHBoxLayout(this);
        // The left margin is the rule's width plus the gap, 2 + 12 = 14 px, which keeps the text
        // clear of the strip that paintEvent fills.
        line->setContentsMargins(AppTheme::space2 + AppTheme::space12, AppTheme::space4, 0, AppTheme::space4);
        m_text = new ElidedText(text, style, color, maxLines, this);
        line->addWidget(m_text, 1);
    }
    ElidedText *text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The rule is inset at top and bottom by the same space4 the layout gives the text, so the
        // two must be changed together.
        p.fillRect(QRect(0, AppTheme::space4, AppTheme::space2, height() - 2 * AppTheme::space4), m_rule);
    }

private:
    QColor m_rule;
    ElidedText *m_text = nullptr;
};

// The resolved row's line: emoji and label; a tap opens the draft when there is one.
class ResolvedLine : public KitButton {
public:
    ResolvedLine(DmReplyHitlCard::StatusVisual visual, bool expandable, QWidget *parent)
        : KitButton(parent), m_visual(std::move(visual))
    {
        // Without a draft the line is not checkable, so a tap emits no toggled signal, and the
        // line also leaves the Tab order.
        setCheckable(expandable);
        setEnabled(true);
        setAccessibleName(m_visual.label);
        setFocusPolicy(expandable ? Qt::TabFocus : Qt::NoFocus);
    }
    QSize sizeHint() const override
    {
        const QFontMetrics fm(ConversationRowStyle::forWidget(this).resolvedTitle.font());
        return {fm.horizontalAdvance(m_visual.emoji + QStringLiteral("  ") + m_visual.label) + 2 * AppTheme::space12,
                fm.height() + 2 * AppTheme::space4 + AppTheme::space8};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ConversationRowStyle s = ConversationRowStyle::forWidget(this);
        QPainter p(this);
        p.setFont(s.resolvedTitle.font());
        p.setPen(AppTheme::txtPrimary(this));
        const QRect inner = rect().adjusted(AppTheme::space12, AppTheme::space4, -AppTheme::space12, -AppTheme::space4);
        const QFontMetrics fm(p.font());
        const int emojiW = fm.horizontalAdvance(m_visual.emoji) + AppTheme::space12;
        p.drawText(inner.adjusted(0, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, m_visual.emoji);
        // The label starts emojiW to the right and is elided to what remains: with 300 px inside
        // and an emojiW of 30, it gets 270 px.
        p.drawText(inner.adjusted(emojiW, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   fm.elidedText(m_visual.label, Qt::ElideRight, inner.width() - emojiW));
    }

private:
    DmReplyHitlCard::StatusVisual m_visual;
};

// An absent draft and one of white space alone both come back empty, and both builders then leave
// out the quote.
QString trimmedDraft(const PendingActionSnapshot &s) { return s.draftText().value_or(QString()).trimmed(); }

} // namespace

// The match is exact and case-sensitive. A status outside the four listed is shown as its raw
// text, so a new status value still gives a line without a change here.
DmReplyHitlCard::StatusVisual DmReplyHitlCard::statusVisual(const PendingActionSnapshot &s)
{
    if (s.status == u"APPROVED")
        return {QStringLiteral("✅"), QStringLiteral("Approved — sent to ") + s.recipientDisplay() +
                                         QStringLiteral(" on ") + s.channelDisplay()};
    if (s.status == u"REJECTED")
        return {QStringLiteral("—"), QStringLiteral("Declined")};
    if (s.status == u"EXPIRED")
        return {QStringLiteral("⏰"), QStringLiteral("Expired — window closed")};
    if (s.status == u"SUPERSEDED")
        return {QStringLiteral("↻"), QStringLiteral("Updated by a fresher draft")};
    return {QStringLiteral("ℹ️"), s.status};
}

// m_pending is read from m_snapshot because the parameter has been moved from by then; this relies
// on m_snapshot being declared before m_pending. The status is not looked at again, so a changed
// status needs a new card.
DmReplyHitlCard::DmReplyHitlCard(PendingActionSnapshot snapshot, std::function<void()> onApprove,
                                 std::function<void()> onDecline, bool dimmed, QWidget *parent)
    : QWidget(parent),
      m_snapshot(std::move(snapshot)),
      m_onApprove(std::move(onApprove)),
      m_onDecline(std::move(onDecline)),
      m_pending(m_snapshot.status == u"PENDING")
{
    setObjectName(QStringLiteral("dmReplyHitlCard"));
    if (m_pending) {
        buildPending();
        // A card built dimmed starts at 0.55 at once, with no animation. A resolved card ignores
        // the argument, so isDimmed stays false.
        if (dimmed) {
            m_dimmed = true;
            m_fade = new QGraphicsOpacityEffect(this);
            m_fade->setOpacity(dimmedOpacity);
            setGraphicsEffect(m_fade);
        }
    } else {
        buildResolved();
    }
}

qreal DmReplyHitlCard::shownOpacity() const { return m_fade ? m_fade->opacity() : 1.0; }

void DmReplyHitlCard::setDimmed(bool dimmed)
{
    if (!m_pending || dimmed == m_dimmed)
        return;
    m_dimmed = dimmed;
    // The effect is made on first use and set to full opacity before it is installed, because its
    // default is below 1 and the card would jump before the fade. The widget owns the effect from
    // then on.
    if (!m_fade) {
        m_fade = new QGraphicsOpacityEffect(this);
        m_fade->setOpacity(1.0);
        setGraphicsEffect(m_fade);
    }
    if (!m_fadeAnimation) {
        m_fadeAnimation = new QPropertyAnimation(m_fade, "opacity", this);
        m_fadeAnimation->setDuration(dimMs);
    }
    // Starting from the current opacity lets a fade turn round midway: stopped at 0.8 on the way
    // down, the return runs from 0.8 to 1.0 instead of jumping to 0.55 first.
    m_fadeAnimation->stop();
    m_fadeAnimation->setStartValue(m_fade->opacity());
    m_fadeAnimation->setEndValue(dimmed ? dimmedOpacity : 1.0);
    m_fadeAnimation->start();
}

void DmReplyHitlCard::buildPending()
{
    const ConversationRowStyle s = ConversationRowStyle::forWidget(this);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, AppTheme::space8, 0, AppTheme::space8);
    auto *inside = new QWidget;
    auto *column = new QVBoxLayout(inside);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *header = new QHBoxLayout;
    header->setSpacing(AppTheme::space8);
    auto *label = new ElidedText(QStringLiteral("Proposed reply"), s.replyLabel, &AppTheme::txtSecondary, 1, inside);
    header->addWidget(label, 1);
    auto *chip =
        new ElegantToneChip(m_snapshot.recipientDisplay() + QStringLiteral(" · ") + m_snapshot.channelDisplay(),
                            ElegantTone::neutral, false, inside);
    chip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    header->addWidget(chip);
    column->addLayout(header);
    column->addSpacing(AppTheme::space12);
    const QString draft = trimmedDraft(m_snapshot);
    if (!draft.isEmpty()) {
        auto *quote = new QuoteBlock(draft, s.replyDraft, &AppTheme::txtPrimary, s.replyRule, 0, inside);
        // Replaces the plain token given to the constructor: the alpha is applied to the primary
        // colour of the widget passed in, each time the token is called.
        quote->text()->setColorToken([](const QWidget *w) { return withAlpha(AppTheme::txtPrimary(w), 0.88); });
        m_draft = quote->text();
        column->addWidget(quote);
        column->addSpacing(AppTheme::space12);
    }
    auto *actions = new QHBoxLayout;
    actions->setSpacing(AppTheme::space8);
    m_approve = new CleanButton(
        QStringLiteral("Approve"),
        [this] {
            // Calling an empty std::function throws, so a missing callback makes the click do
            // nothing. The click itself changes no state of the card.
            if (m_onApprove)
                m_onApprove();
        },
        CleanButtonVariant::primary, inside);
    m_decline = new CleanButton(
        QStringLiteral("Decline"),
        [this] {
            if (m_onDecline)
                m_onDecline();
        },
        CleanButtonVariant::outline, inside);
    m_approve->setFillWidth(true);
    m_decline->setFillWidth(true);
    actions->addWidget(m_approve, 1);
    actions->addWidget(m_decline, 1);
    column->addLayout(actions);
    auto *card =
        new ElegantCard(inside, QMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16),
                        ElegantElevation::standard, this);
    card->setAccentColor(s.replyAccent);
    card->setAccessibleName(QStringLiteral("Proposed reply"));
    outer->addWidget(card);
}

void DmReplyHitlCard::buildResolved()
{
    const ConversationRowStyle s = ConversationRowStyle::forWidget(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QString draft = trimmedDraft(m_snapshot);
    auto *line = new ResolvedLine(statusVisual(m_snapshot), !draft.isEmpty(), this);
    m_resolvedHeader = line;
    column->addWidget(line);
    // Returning here leaves m_resolvedBody null, which setExpanded checks, and matches the header
    // being uncheckable.
    if (draft.isEmpty())
        return;
    m_resolvedBody = new QWidget(this);
    auto *body = new QVBoxLayout(m_resolvedBody);
    body->setContentsMargins(AppTheme::space24 * 2, 0, AppTheme::space12, AppTheme::space8);
    auto *quote = new QuoteBlock(draft, s.resolvedQuote, &AppTheme::txtTertiary,
                                 withAlpha(AppTheme::txtTertiary(this), 0.4), resolvedQuoteLines, m_resolvedBody);
    m_draft = quote->text();
    body->addWidget(quote);
    m_resolvedBody->hide();
    column->addWidget(m_resolvedBody);
    // The flag and the body are updated before the signal goes out, so a listener that calls
    // isExpanded gets the new state.
    connect(line, &QAbstractButton::toggled, this, [this](bool on) {
        m_expanded = on;
        m_resolvedBody->setVisible(on);
        Q_EMIT expansionChanged(on);
    });
}

void DmReplyHitlCard::setExpanded(bool expanded)
{
    // Goes through the button so that the toggled handler does the work. Asking for the state it
    // already has emits nothing.
    if (m_resolvedHeader && m_resolvedBody)
        m_resolvedHeader->setChecked(expanded);
}

} // namespace solmek
