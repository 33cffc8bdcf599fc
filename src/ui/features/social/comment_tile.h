#pragma once

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

namespace solmek {

class CircularLoader;
class ElidedText;
class GlyphButton;
class PollClock;
class TextActionButton;

// What a person has begun on a comment's reply box, kept by the list under the comment's id:
// the tiles of a virtualised list are made again, and the typed reply must outlive them.
struct CommentReplyDraft {
    QString text;
    bool replying = false;
};

// One comment under an expanded post: the author's initial, name and age, the text (italic and
// faint when hidden), then its likes and the links "Reply", "Hide"/"Unhide" and "Delete". The
// tile owns only the reply box; the list confirms and calls the network through the callbacks.
// A reply is sent by the send button only (Enter sends nothing); a failed send keeps the text.
class CommentTile : public QWidget {
    Q_OBJECT
public:
    struct Comment {
        std::optional<QString> author;
        QString text;
        std::optional<QDateTime> timestamp;
        int likeCount = 0;
        bool isHidden = false;
    };
    // Completes when the reply is sent; throws when it could not be (the list has told why).
    using ReplyAction = std::function<QCoro::Task<void>(QString)>;

    // No `onReply` (a reply): no "Reply" link. `draft` (the list's, by comment id) may be null:
    // the tile keeps its own. `clock` null: the system clock.
    CommentTile(Comment comment, ReplyAction onReply, std::function<void()> onDelete,
                std::function<void()> onToggleHidden, CommentReplyDraft *draft = nullptr, PollClock *clock = nullptr,
                QWidget *parent = nullptr);
    ~CommentTile() override;

    // "Just now" (also for a time to come), whole minutes "m ago", hours "h ago", days "d ago"
    // up to 30 days, then month/day/year without leading zeros, all in local time.
    static QString formatTime(const QDateTime &time, const QDateTime &now);

    bool isReplying() const { return m_draft->replying; }
    bool isSending() const { return m_sending; }
    QString avatarText() const;

    TextActionButton *replyButton() const { return m_reply; }
    TextActionButton *hideButton() const { return m_hide; }
    TextActionButton *deleteButton() const { return m_delete; }
    QLineEdit *replyField() const { return m_field; }
    GlyphButton *sendButton() const { return m_send; }
    ElidedText *timeText() const { return m_time; }

private:
    void toggleReplying();
    void syncReplyBox();
    QCoro::Task<void> sendReply();

    Comment m_comment;
    ReplyAction m_onReply;
    std::function<void()> m_onDelete;
    std::function<void()> m_onToggleHidden;
    CommentReplyDraft m_ownDraft;
    CommentReplyDraft *m_draft;
    bool m_sending = false;

    ElidedText *m_time = nullptr;
    TextActionButton *m_reply = nullptr;
    TextActionButton *m_hide = nullptr;
    TextActionButton *m_delete = nullptr;
    QWidget *m_replyBox = nullptr;
    QLineEdit *m_field = nullptr;
    GlyphButton *m_send = nullptr;
    CircularLoader *m_sendingRing = nullptr;
};

} // namespace solmek
