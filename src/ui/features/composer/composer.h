#pragma once

#include "features/composer/composer_bar_base.h"
#include "state/composer_capabilities.h"
#include "state/composer_mode.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace solmek {

class ArtifactPanelController;
class BoundArtifactChipStrip;
class ElegantSegmentedControl;
class ElidedText;
class TextEditingController;
class TranscriptionService;

// What the status row says in place of the field while a thread is in AI mode.
enum class AiStatusRowState { idle, drafting };

// The AI mode's row on a thread: a spinner while drafting, what the assistant is doing, and
// the recipient on the channel.
class AiStatusRow : public QWidget {
    Q_OBJECT
public:
    AiStatusRow(AiStatusRowState status, const QString &recipient, const QString &channel, QWidget *parent = nullptr);

    AiStatusRowState status() const { return m_status; }
    ElidedText *statusText() const { return m_text; }
    ElidedText *recipientText() const { return m_recipient; }

    static QString textFor(AiStatusRowState status);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AiStatusRowState m_status;
    ElidedText *m_text = nullptr;
    ElidedText *m_recipient = nullptr;
};

// The input area of a chat: the conversation's bound documents, the input bar for the window's
// width (or the AI status row on a thread in AI mode), a thread's mode switch and the
// disclaimer. Built from fixed parameters; the owner builds a new one when they change.
class Composer : public QWidget {
    Q_OBJECT
public:
    struct Params {
        TextEditingController *controller = nullptr;
        int horizontalPadding = 0;
        ComposerBarBase::SendCallback onSend;
        QString hintText;
        bool enabled = true;
        bool isLoading = false;
        bool showAttachButton = true;
        bool autofocus = false;
        std::optional<QString> conversationId;
        bool showDisclaimer = false;
        std::function<void()> onUserStartedTyping;
        std::function<void()> onPickFromLibrary; // the desktop bar only
        ComposerMode mode = ComposerMode::youPlusAiRefine;
        ComposerCapabilities::Ptr capabilities; // none: aiOnly
        std::function<void(ComposerMode)> onModeChanged;
        AiStatusRowState aiStatus = AiStatusRowState::idle;
        // Where the bound documents are held; no chips without one.
        ArtifactPanelController *panel = nullptr;
        // Decides the bar; none: the window's own width.
        std::optional<bool> expanded;
        TranscriptionService *dictation = nullptr;
    };

    explicit Composer(Params params, QWidget *parent = nullptr);

    // The shown bar, or null while the status row stands in its place.
    ComposerBarBase *bar() const { return m_bar; }
    AiStatusRow *statusRow() const { return m_statusRow; }
    ElegantSegmentedControl *modeSwitch() const { return m_modeSwitch; }
    // The line under the bar or the status row; null when none is shown there.
    ElidedText *disclaimer() const { return m_disclaimer; }
    BoundArtifactChipStrip *chipStrip() const { return m_chips; }
    bool isExpanded() const { return m_expanded; }

    static QString hintFor(ComposerMode mode, const ComposerCapabilities &capabilities, const QString &hintText);
    static QString disclaimerFor(ComposerMode mode, const ComposerCapabilities &capabilities);

private:
    ComposerBarBase *m_bar = nullptr;
    AiStatusRow *m_statusRow = nullptr;
    ElegantSegmentedControl *m_modeSwitch = nullptr;
    ElidedText *m_disclaimer = nullptr;
    BoundArtifactChipStrip *m_chips = nullptr;
    bool m_expanded = false;
};

} // namespace solmek
