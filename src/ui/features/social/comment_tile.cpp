/*
 * Builds one comment as a row: avatar, author and age, text, actions and, if replies are possible,
 * a reply box. Replying state and typed text live in a draft that the caller may own, while the
 * sending flag belongs to the tile. Each change to either is followed by syncReplyBox, which
 * derives the look of the box from them. Hide and delete are only passed on to the callbacks; a
 * reply is sent by a coroutine that must allow for the tile being destroyed while it waits.
 */
#include "features/social/comment_tile.h"

#include "features/social/social_accessible.h"
#include "features/social/social_post_style.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/painted_glyph.h"
#include "kit/progress_indicator.h"
#include "platform/poll_clock.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"
#include "utils/string_extension.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <exception>

namespace solmek {

namespace {

using S = SocialPostStyle;

// The author's initial on a round tile.
class Avatar : public QWidget {
public:
    Avatar(QString letter, QWidget *parent) : QWidget(parent), m_letter(std::move(letter))
    {
        setFixedSize(S::avatarSize, S::avatarSize);
        // The colours are read in paintEvent, so a repaint is enough to pick up a new theme.
        connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTheme::bgTertiary(this));
        p.drawEllipse(QRectF(rect()));
        p.setFont(S::forWidget(this).avatar.font());
        p.setPen(AppTheme::txtSecondary(this));
        p.drawText(rect(), Qt::AlignCenter, m_letter);
    }

private:
    QString m_letter;
};

TextActionButton *link(const QString &label, QColor color, std::function<void()> action, QWidget *parent)
{
    auto *button = new TextActionButton(label, std::move(action), parent);
    button->setTextStyle(S::forWidget(parent).link);
    button->setContentColor(color);
    button->setPadding(QMargins(AppTheme::space4, AppTheme::space2, AppTheme::space4, AppTheme::space2));
    return button;
}

} // namespace

// A draft passed in is kept as a pointer and written to while the user types, so it must outlive
// the tile; a tile built later with the same draft shows the same text and open state. Without one
// the tile uses its own, which ends with it. A null clock means the system clock.
CommentTile::CommentTile(Comment comment, ReplyAction onReply, std::function<void()> onDelete,
                         std::function<void()> onToggleHidden, CommentReplyDraft *draft, PollClock *clock,
                         QWidget *parent)
    : QWidget(parent),
      m_comment(std::move(comment)),
      m_onReply(std::move(onReply)),
      m_onDelete(std::move(onDelete)),
      m_onToggleHidden(std::move(onToggleHidden)),
      m_draft(draft ? draft : &m_ownDraft)
{
    markSocialAccessible(this, QAccessible::ListItem);
    setObjectName(QStringLiteral("commentTile"));
    // An empty author counts as none: the accessible name is then the text alone, and a stretch
    // takes the author's place so that the time stays at the right.
    const bool hasAuthor = m_comment.author && !m_comment.author->isEmpty();
    setAccessibleName(hasAuthor ? *m_comment.author + QStringLiteral(": ") + m_comment.text : m_comment.text);
    const SocialPostStyle style = S::forWidget(this);
    PollClock &time = clock ? *clock : PollClock::system();

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, AppTheme::space8, 0, AppTheme::space8);
    row->setSpacing(S::tileGap);
    row->addWidget(new Avatar(avatarText(), this), 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(AppTheme::space4);
    row->addLayout(column, 1);

    auto *header = new QHBoxLayout;
    header->setSpacing(AppTheme::space8);
    if (hasAuthor) {
        auto *author = new ElidedText(*m_comment.author, style.author, &AppTheme::txtPrimary, 1, this);
        author->setObjectName(QStringLiteral("commentAuthor"));
        header->addWidget(author, 1);
    } else {
        header->addStretch(1);
    }
    if (m_comment.timestamp) {
        m_time = new ElidedText(formatTime(*m_comment.timestamp, QDateTime::fromMSecsSinceEpoch(time.nowMs())),
                                style.time, &AppTheme::txtTertiary, 1, this);
        m_time->setObjectName(QStringLiteral("commentTime"));
        header->addWidget(m_time, 0, Qt::AlignRight);
    }
    column->addLayout(header);

    auto *text = new ElidedText(m_comment.text, style.comment,
                                m_comment.isHidden ? &AppTheme::txtTertiary : &AppTheme::txtPrimary, 0, this);
    text->setObjectName(QStringLiteral("commentText"));
    text->setItalic(m_comment.isHidden);
    column->addWidget(text);

    auto *actions = new QHBoxLayout;
    actions->setSpacing(AppTheme::space8);
    if (m_comment.likeCount > 0) {
        actions->addWidget(new PaintedGlyph(Glyph::heart, S::likeGlyph, S::muted(), this), 0, Qt::AlignVCenter);
        auto *likes = new ElidedText(QString::number(m_comment.likeCount), style.time, &AppTheme::txtTertiary, 1, this);
        likes->setObjectName(QStringLiteral("commentLikes"));
        actions->addWidget(likes, 0, Qt::AlignVCenter);
    }
    // Without a reply action neither this button nor the reply box is made, so code that uses them
    // must first check that they exist.
    if (m_onReply) {
        m_reply = link(
            QStringLiteral("Reply"), AppTheme::accent(), [this] { toggleReplying(); }, this);
        m_reply->setObjectName(QStringLiteral("commentReply"));
        actions->addWidget(m_reply);
    }
    m_hide = link(
        m_comment.isHidden ? QStringLiteral("Unhide") : QStringLiteral("Hide"), S::muted(),
        [this] {
            // Calling an empty std::function throws, so a tile made without this callback ignores
            // the click.
            if (m_onToggleHidden)
                m_onToggleHidden();
        },
        this);
    m_hide->setObjectName(QStringLiteral("commentHide"));
    actions->addWidget(m_hide);
    m_delete = link(
        QStringLiteral("Delete"), S::deleteRed(),
        [this] {
            if (m_onDelete)
                m_onDelete();
        },
        this);
    m_delete->setObjectName(QStringLiteral("commentDelete"));
    actions->addWidget(m_delete);
    actions->addStretch(1);
    column->addLayout(actions);

    if (m_onReply) {
        m_replyBox = new QWidget(this);
        m_replyBox->setObjectName(QStringLiteral("commentReplyBox"));
        auto *box = new QHBoxLayout(m_replyBox);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(AppTheme::space8);
        m_field = new QLineEdit(m_replyBox);
        m_field->setObjectName(QStringLiteral("commentReplyField"));
        m_field->setFrame(false);
        m_field->setPlaceholderText(QStringLiteral("Write a reply..."));
        m_field->setAccessibleName(QStringLiteral("Write a reply..."));
        m_field->setFont(style.comment.font());
        m_field->setText(m_draft->text);
        // textEdited reports the user's typing only, not setText or clear. Filling the field from
        // the draft therefore does not write back, and sendReply has to clear the draft's text
        // itself.
        connect(m_field, &QLineEdit::textEdited, this, [this](const QString &t) { m_draft->text = t; });
        box->addWidget(m_field, 1);
        m_send = new GlyphButton(Glyph::send, QStringLiteral("Send reply"), m_replyBox);
        m_send->setObjectName(QStringLiteral("commentSend"));
        m_send->setGlyphSize(S::sendGlyph);
        m_send->setColorToken([](const QWidget *) { return AppTheme::accent(); });
        connect(m_send, &GlyphButton::clicked, this,
                [this] { runDetached(sendReply(), this, QStringLiteral("CommentTile")); });
        box->addWidget(m_send);
        m_sendingRing = new CircularLoader(m_replyBox);
        m_sendingRing->setObjectName(QStringLiteral("commentSending"));
        m_sendingRing->setAccessibleName(QStringLiteral("Sending reply"));
        box->addWidget(m_sendingRing);
        column->addWidget(m_replyBox);
    }
    // Applies the draft's state at the start: a draft that was left open shows its box and
    // "Cancel" at once, and the progress ring is hidden.
    syncReplyBox();
}

CommentTile::~CommentTile() = default;

// Whole units are cut off, not rounded: 59 seconds is "Just now", 125 seconds is 125 / 60 = "2m
// ago", 7300 seconds is "2h ago". Up to and including 30 days gives "30d ago"; from 31 days on the
// date is shown. A time ahead of now gives negative seconds and so also reads "Just now".
QString CommentTile::formatTime(const QDateTime &time, const QDateTime &now)
{
    const qint64 seconds = time.secsTo(now);
    if (seconds < 60)
        return QStringLiteral("Just now");
    if (seconds < 3600)
        return QString::number(seconds / 60) + QStringLiteral("m ago");
    if (seconds < 86400)
        return QString::number(seconds / 3600) + QStringLiteral("h ago");
    const qint64 days = seconds / 86400;
    if (days <= 30)
        return QString::number(days) + QStringLiteral("d ago");
    // The date is taken in local time, month first and without leading zeros: 5 March 2024 becomes
    // "3/5/2024".
    const QDate date = time.toLocalTime().date();
    return QString::number(date.month()) + QLatin1Char('/') + QString::number(date.day()) + QLatin1Char('/') +
           QString::number(date.year());
}

// A missing author is passed on as a null string.
QString CommentTile::avatarText() const { return StringExtension::initialOf(m_comment.author.value_or(QString())); }

void CommentTile::toggleReplying()
{
    // Opening and closing the box keeps what was typed.
    m_draft->replying = !m_draft->replying;
    // Runs before the focus call, so the field is already visible when it is asked to take the
    // focus.
    syncReplyBox();
    if (m_draft->replying && m_field)
        m_field->setFocus(Qt::OtherFocusReason);
}

// Call this after any change to m_sending or the draft's replying flag. The one check covers the
// button, field, send button and ring too, because the constructor makes them all under the same
// condition as the box. While sending, the field is disabled and the ring stands in for the send
// button.
void CommentTile::syncReplyBox()
{
    if (!m_replyBox)
        return;
    m_reply->setText(m_draft->replying ? QStringLiteral("Cancel") : QStringLiteral("Reply"));
    m_replyBox->setVisible(m_draft->replying);
    m_field->setEnabled(!m_sending);
    m_send->setVisible(!m_sending);
    m_sendingRing->setVisible(m_sending);
}

// Blank text, a missing reply action or a reply still under way ends the call without any change,
// so a second click cannot send the same text twice.
QCoro::Task<void> CommentTile::sendReply()
{
    const QString text = m_field ? m_field->text().trimmed() : QString();
    if (text.isEmpty() || !m_onReply || m_sending)
        co_return;
    // The tile may be deleted while the reply is awaited. This pointer lives in the coroutine and
    // becomes null in that case, which a plain this would not show.
    QPointer<CommentTile> self(this);
    m_sending = true;
    syncReplyBox();
    bool sent = false;
    try {
        auto sending = m_onReply(text);
        co_await std::move(sending);
        // Reached only if the awaited reply did not throw, so the text is cleared on success
        // alone.
        sent = true;
    } catch (const std::exception &) {
        // The list has shown why; the box stays open with the text for another try.
    }
    // Must come before any member is touched after the wait.
    if (!self)
        co_return;
    m_sending = false;
    if (sent) {
        // The field was disabled while sending, so what is cleared here is the text that was sent.
        // After a failure this block is skipped, and the sync below only brings back the field and
        // the send button.
        m_field->clear();
        m_draft->text.clear();
        m_draft->replying = false;
    }
    syncReplyBox();
}

} // namespace solmek
