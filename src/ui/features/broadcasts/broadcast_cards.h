#pragma once

#include "features/broadcasts/broadcast_visuals.h"
#include "kit/clean_container.h"
#include "kit/elegant_card.h"

#include <QAbstractButton>
#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

namespace solmek {

class ElidedText;
class PictureLoad;

// The inside of a "My Broadcasts" card: the title beside the status badge, then who started
// it, the count pills and the date. The title is a text widget; the rest is drawn here (a card
// is made for every row that scrolls into view), and assistive technology reads each drawn
// part as a text of its own.
class BroadcastSagaBody : public QWidget {
    Q_OBJECT
public:
    // `status` as received ("IN_PROGRESS" …).
    BroadcastSagaBody(const QString &title, const QString &status, const QString &starter,
                      const QList<BroadcastPill> &pills, const QString &date, const BroadcastsStyle &style,
                      QWidget *parent = nullptr);

    struct Part {
        QString text;
        QRect rect;
    };
    // The drawn texts where they stand at the current width: the status, the starter, each
    // count and the date.
    QList<Part> drawnParts() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Places {
        int width = -1;
        QRect title;
        QRect badge;
        QRect person;
        QList<QRect> pills;
        QRect foot;
        int height = 0;
    };
    // Layouts ask for the same width many times a pass: the last one is kept.
    const Places &placesAt(int width) const;
    // The badge's and the pills' colours, of the looks in force.
    void takeTones(const BroadcastsStyle &style);

    ElidedText *m_title;
    QString m_statusKey;
    QString m_status;
    BroadcastTone m_tone;
    QList<QColor> m_pillColors;
    QFont m_badgeFont;
    QSize m_badgeSize;
    BroadcastPersonPainter m_person;
    QList<BroadcastPill> m_pills;
    QList<QSize> m_pillSizes;
    BroadcastFootPainter m_foot;
    mutable Places m_places;
};

// One broadcast of "My Broadcasts": its title and status, who started it, its post counts and
// its age. Tapping it opens the broadcast (when it has an id).
class BroadcastSagaCard : public ElegantCard {
    Q_OBJECT
public:
    BroadcastSagaCard(const QJsonObject &saga, std::function<void()> onOpen, const QDateTime &now,
                      QWidget *parent = nullptr);

    QString title() const { return m_title; }
    QString status() const { return m_status; }
    // The count chips in order ("20 posts", "3 failed" …).
    QStringList chips() const { return m_chips; }
    QString dateLine() const { return m_date; }

private:
    QString m_title;
    QString m_status;
    QStringList m_chips;
    QString m_date;
};

// One broadcast request from another leader: the platform, what to do, the content's preview
// and its age. Tapping it opens the pending action (when it has an id).
class BroadcastRequestCard : public ElegantCard {
    Q_OBJECT
public:
    BroadcastRequestCard(const QJsonObject &request, std::function<void()> onOpen, const QDateTime &now,
                         QWidget *parent = nullptr);

    QString platformName() const { return m_platform; }
    QString actionLine() const { return m_action; }
    QString preview() const { return m_preview; }
    QString dateLine() const { return m_date; }
    // The badge: the request's own status ("PENDING" when it carries none).
    QString statusText() const { return m_status; }

    // "content"."text", else "content"."caption" when "content" is an object; else "contentPreview".
    static QString contentPreview(const QJsonObject &request);

private:
    QString m_platform;
    QString m_action;
    QString m_preview;
    QString m_date;
    QString m_status;
};

// A boxed, tinted row that does one thing: "View live post", "View Conversation". Its tone is a
// colour of the looks, read when painted (the modes differ).
class BroadcastLinkBox : public QAbstractButton {
    Q_OBJECT
public:
    BroadcastLinkBox(char32_t leading, const QString &text, char32_t trailing, QColor BroadcastsStyle::*tone,
                     QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    char32_t m_leading;
    char32_t m_trailing;
    QColor BroadcastsStyle::*m_tone;
};

// A post's picture: a 200 px high box that starts loading when it is first shown, decoded at the
// size it is shown at, with a spinner while it loads, an alert glyph when it fails (or when the
// address is none of http and https), and a video glyph for media that are not pictures.
class BroadcastPostPicture : public QWidget {
    Q_OBJECT
public:
    enum class State { waiting, loading, loaded, failed, video };

    BroadcastPostPicture(const QString &url, bool isVideo, QWidget *parent = nullptr);

    State state() const { return m_state; }
    const QString &url() const { return m_url; }
    // Bytes of the decoded picture held, 0 when none.
    qsizetype imageBytes() const { return m_image.sizeInBytes(); }
    QSize sizeHint() const override;

Q_SIGNALS:
    void stateChanged(solmek::BroadcastPostPicture::State state);

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void start();
    void setState(State state);

    QString m_url;
    State m_state;
    QImage m_image;
    QPointer<PictureLoad> m_load;
    int m_spin = 0;
};

// One post of a broadcast: its number, platform, action and status; the posting account; the
// text and media; the link to the live post and the failure.
class BroadcastPostCard : public CleanContainer {
    Q_OBJECT
public:
    BroadcastPostCard(const QJsonObject &post, int number, std::function<void(const QString &url)> onOpenLink,
                      QWidget *parent = nullptr);

    QString status() const { return m_status; }
    QString actionText() const { return m_action; }
    QList<BroadcastPostPicture *> pictures() const { return m_pictures; }
    BroadcastLinkBox *liveLink() const { return m_live; }
    QWidget *errorBox() const { return m_error; }

    // The media shown: "content"."media" entries with a url, else "content"."mediaUrl".
    struct Media {
        QString url;
        bool isVideo = false;
    };
    static QList<Media> mediaOf(const QJsonObject &post);

private:
    QString m_status;
    QString m_action;
    QList<BroadcastPostPicture *> m_pictures;
    BroadcastLinkBox *m_live = nullptr;
    QWidget *m_error = nullptr;
};

} // namespace solmek
