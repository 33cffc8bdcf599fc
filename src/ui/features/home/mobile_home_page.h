#pragma once

#include "features/home/home_swipe.h"
#include "models/interaction_preset.h"

#include "kit/kit_button.h"

#include <QDateTime>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QVariantAnimation;

namespace solmek {

class ChatService;
class ChatWidget;
class ElidedText;
class GlyphButton;
class HomeCardFeed;
class PaintedGlyph;
class TeamPill;

// The signed-in user's round picture (or the profile glyph) and, outside any team, the
// greeting; a press opens the leader profile.
class HomeProfileAvatar : public KitButton {
    Q_OBJECT
public:
    HomeProfileAvatar(bool showGreeting, QWidget *parent = nullptr);

    bool showsGreeting() const { return m_greeting; }
    QString firstName() const { return m_firstName; }
    bool hasPicture() const { return !m_picture.isNull(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_greeting;
    QString m_firstName;
    QImage m_picture;
};

// The chat-first home of a narrow window: the top bar and, without a conversation, the home's
// card feed; with one, that conversation's chat under a header that opens its details.
// A fast horizontal swipe outside the desktop layout leads to the profile or the hub.
class MobileHomePage : public QWidget {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    MobileHomePage(std::optional<QString> conversationId, std::optional<QString> from, bool isTeamMember,
                   QWidget *parent = nullptr);
    ~MobileHomePage() override;

    static const QList<InteractionPreset> &homePresets();
    // "Today at 9:05", "Yesterday at 9:05", "3 days ago", "4/7/2026"; "Unknown" without a time.
    static QString relativeTime(const std::optional<QDateTime> &time, const QDateTime &now);
    // The header's title: cut after 25 characters with "...".
    static QString cutTitle(const QString &title);
    // "/dashboard" on a desktop layout, "/notifications" from the notifications, else "/content".
    static QString backTarget(bool desktop, const std::optional<QString> &from);

    // Tests give the info panel a fixed "now".
    void setClock(Clock clock);

    const std::optional<QString> &conversationId() const { return m_conversationId; }
    bool isTeamMember() const { return m_isTeamMember; }
    bool isExpanded() const { return m_isExpanded; }
    // "Chat" until the conversation's first line is read.
    QString title() const;
    QString headerTitle() const;
    QString sourceText() const;
    QString createdText() const;

    HomeProfileAvatar *avatar() const { return m_avatar; }
    TeamPill *teamPill() const { return m_pill; }
    GlyphButton *hubButton() const { return m_hub; }
    GlyphButton *backButton() const { return m_back; }
    QAbstractButton *titleButton() const { return m_titleButton; }
    QWidget *infoPanel() const { return m_panel; }
    ChatWidget *chat() const { return m_chat; }
    QWidget *body() const { return m_body; }
    // The card feed of the plain home; null in conversation mode.
    HomeCardFeed *feed() const { return m_feed; }

    // A first line read for the page's conversation; one for another id is dropped.
    void applyFirstLine(const QString &conversationId, const QString &firstLine);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QWidget *buildTopBar();
    QWidget *buildInfoPanel();
    QWidget *buildPlainBody();
    void toggleExpanded();
    void refreshHeader();
    void go(const QString &location);
    void loadConversation();
    bool isDesktopLayout() const;

    std::optional<QString> m_conversationId;
    std::optional<QString> m_from;
    bool m_isTeamMember = false;
    bool m_isExpanded = false;
    std::optional<QString> m_title;
    std::optional<QDateTime> m_createdAt;
    Clock m_clock;
    SwipeVelocityTracker m_tracker;
    bool m_dragging = false;

    QWidget *m_topBar = nullptr;
    HomeProfileAvatar *m_avatar = nullptr;
    TeamPill *m_pill = nullptr;
    GlyphButton *m_hub = nullptr;
    GlyphButton *m_back = nullptr;
    QAbstractButton *m_titleButton = nullptr;
    ElidedText *m_titleText = nullptr;
    PaintedGlyph *m_chevron = nullptr;
    QWidget *m_panel = nullptr;
    ElidedText *m_panelTitle = nullptr;
    ElidedText *m_panelSource = nullptr;
    ElidedText *m_panelCreated = nullptr;
    QVariantAnimation *m_expand = nullptr;
    ChatWidget *m_chat = nullptr;
    QWidget *m_body = nullptr;
    HomeCardFeed *m_feed = nullptr;
    ChatService *m_chatService = nullptr;
};

} // namespace solmek
