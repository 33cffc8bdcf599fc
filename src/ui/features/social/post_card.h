#pragma once

#include "kit/clean_container.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace solmek {

class ElidedText;
class GlyphButton;
class PollClock;
class PostPicture;

// One post as it was published: its text (three lines until expanded, "(no text)" without),
// its pictures or video, its counts, the insights icon and its age; "Tap to view comments"
// while collapsed with comments, and the list's comment section once expanded. A picture opens
// the carousel at its place; a video plays in the side panel on an expanded window, else in
// the player dialog. Only http and https media load or open.
class PostCard : public CleanContainer {
    Q_OBJECT
public:
    struct Post {
        std::optional<QString> text;
        std::optional<QString> imageUrl;
        QStringList imageUrls;
        std::optional<QString> videoUrl;
        bool isVideo = false;
        std::optional<QDateTime> timestamp;
        qint64 likeCount = 0;
        qint64 commentCount = 0;
        qint64 shareCount = 0;
    };

    // `commentsSection` (the list's, shown while expanded) becomes the card's child. `clock`
    // null: the system clock.
    PostCard(Post post, bool isExpanded, std::function<void()> onTap, std::function<void()> onInsights,
             QWidget *commentsSection = nullptr, PollClock *clock = nullptr, QWidget *parent = nullptr);

    // `imageUrls` when not empty, else the one `imageUrl` when not empty, else none.
    QStringList images() const;
    const Post &post() const { return m_post; }
    bool isExpanded() const { return m_expanded; }
    // The pictures of the media grid (or the video's still), in order.
    QList<PostPicture *> pictures() const { return m_pictures; }
    PostPicture *videoThumbnail() const { return m_video; }
    GlyphButton *insightsButton() const { return m_insights; }
    ElidedText *textView() const { return m_text; }
    QWidget *mediaBlock() const { return m_media; }
    bool showsCommentsHint() const { return m_hint != nullptr; }

    void openCarousel(int index);
    void openVideo();
    // What a click on a tappable card does; Enter, Space and the accessible press run it too.
    Q_INVOKABLE void tap();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *buildBody(QWidget *commentsSection, PollClock &clock);
    QWidget *buildVideoThumbnail(QWidget *parent);
    QWidget *buildMediaGrid(QWidget *parent);
    QWidget *buildMetrics(PollClock &clock, QWidget *parent);

    Post m_post;
    bool m_expanded;
    std::function<void()> m_onTap;
    std::function<void()> m_onInsights;
    ElidedText *m_text = nullptr;
    QWidget *m_media = nullptr;
    QWidget *m_hint = nullptr;
    PostPicture *m_video = nullptr;
    QList<PostPicture *> m_pictures;
    GlyphButton *m_insights = nullptr;
    bool m_pressed = false;
};

} // namespace solmek
