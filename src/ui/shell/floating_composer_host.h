#pragma once

#include "features/composer/api.h"
#include "models/attachment.h"
#include "state/composer_capabilities.h"
#include "state/composer_mode.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace solmek {

class ChatService;
class ComposerTextField;
class LiveSuggestionStrip;
class FloatingComposerSession;
class TextEditingController;

// The shell's floating composer along the bottom of the page area. Its field and the root
// session's draft follow each other; a send goes where the session says: into the attached
// chat, to the action it was built with (the shell opens a new conversation with it), as a
// literal reply into a bound messaging thread, or as guidance for an AI reply draft. It shows
// only on routes whose policy allows it and steps aside while a kit modal is open; a route
// change forgets what a thread page declared.
class FloatingComposerHost : public QWidget {
    Q_OBJECT
public:
    using SendAction = std::function<void(const QString &text, const QList<Attachment> &attachments)>;

    static inline const QString hintText = QStringLiteral("What can I do for you today?");
    static constexpr int maxWidth = 720;
    static constexpr int suggestionGap = 12;

    explicit FloatingComposerHost(SendAction onSendWithoutChat, QWidget *parent = nullptr);
    ~FloatingComposerHost() override;

    Composer *composer() const { return m_composer; }
    // The shown bar's field and round button; null while the AI status row stands there.
    ComposerTextField *field() const;
    QAbstractButton *sendButton() const;
    TextEditingController *controller() const { return m_controller; }
    // The attached chat's suggestion chips over the composer; null while no chat is attached.
    LiveSuggestionStrip *suggestionStrip() const { return m_suggestions; }
    // The band above the host that fades the page into the composer's background; pointer
    // events pass through it to the page. Null until the host has a parent.
    QWidget *fadeBand() const { return m_fadeBand; }
    // The composer's height with the band, as published to FloatingComposerMetrics.
    int surfaceHeight() const;
    // A chip of the strip: the prompt goes into the attached chat as a turn.
    void handleSuggestionTap(const QString &prompt);

    // The composer's onSend.
    void handleComposerSend(const QString &text, const std::optional<QList<Attachment>> &attachments);
    // The mode switch's callback.
    void handleModeChange(ComposerMode mode);
    bool aiDraftInFlight() const { return m_aiDraftInFlight; }

    // The chat the root composer session is attached to, or null.
    ChatService *attachedChat() const;
    // The root session; the tests may give one of their own.
    FloatingComposerSession *session() const;
    void setSessionForTesting(FloatingComposerSession *session);

    // The shell hides the composer on pages shown without chrome.
    void setRouteAllows(bool allows);
    bool routeAllows() const { return m_routeAllows; }
    // The current route's path: decides the policy, and a change resets the session's
    // capabilities once (after the current event). The host follows its router by itself.
    void setRoutePath(const QString &path);
    const std::optional<QString> &routePath() const { return m_lastPath; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Shape {
        ComposerMode mode = ComposerMode::youPlusAiRefine;
        ComposerCapabilities::Ptr capabilities;
        std::optional<QString> conversationId;
        AiStatusRowState aiStatus = AiStatusRowState::idle;
        bool chatAttached = false;
        bool expanded = false;
        const void *pickFromLibrary = nullptr;
        bool operator==(const Shape &) const = default;
    };

    bool wantsToShow() const;
    void updateVisibility();
    void connectSession();
    void onSessionChanged();
    void onControllerChanged();
    void onFocusRequested();
    Shape currentShape() const;
    void rebuildComposer();
    // After the bar emptied itself on a send that did not go out: the text goes back.
    void restoreText(const QString &text);
    void clearInputAfterSuccess();
    void dispatchComposerCall(FloatingComposerSession *session, const std::optional<QList<Attachment>> &attachments,
                              const QString &text);
    void followRouter();
    void fitToHint();
    void followSuggestions();
    void placeFadeBand();

    SendAction m_onSendWithoutChat;
    TextEditingController *m_controller = nullptr;
    QWidget *m_block = nullptr;
    Composer *m_composer = nullptr;
    QWidget *m_suggestionBox = nullptr;
    LiveSuggestionStrip *m_suggestions = nullptr;
    QPointer<QWidget> m_fadeBand;
    std::optional<Shape> m_shape;
    QPointer<FloatingComposerSession> m_session;
    QPointer<FloatingComposerSession> m_testSession;
    QPointer<QObject> m_router;
    std::optional<QString> m_lastPath;
    bool m_routeAllows = true;
    bool m_aiDraftInFlight = false;
};

} // namespace solmek
