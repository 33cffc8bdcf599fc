#pragma once

#include "features/composer/composer_send_button.h"
#include "models/attachment.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace solmek {

class AttachmentTray;
class ComposerAttachments;
class ComposerTextField;
class GlyphButton;
class TextEditingController;
class TranscriptionService;
class VoiceDictationController;
class VoiceDictationWaveform;

// What the two input bars share: the field over the owner's text controller, the tray and its
// uploads, dictation into the field with its error told once per distinct text, and the round
// button's state. Each bar lays these out and adds its own way of attaching and sending.
class ComposerBarBase : public QWidget {
    Q_OBJECT
public:
    using SendCallback = std::function<void(const QString &text, const std::optional<QList<Attachment>> &attachments)>;

    // What the owner changes while the bar is shown.
    void setInputEnabled(bool enabled);
    void setLoading(bool loading);

    ComposerBarInputs inputs() const;
    bool canSend() const { return inputs().canSend(); }
    const QList<Attachment> &attachments() const;
    ComposerAttachments *attachmentModel() const { return m_attachments; }

    ComposerTextField *field() const { return m_field; }
    VoiceDictationWaveform *waveform() const { return m_waveform; }
    GlyphButton *attachButton() const { return m_attach; }
    ComposerSendButton *sendButton() const { return m_button; }
    AttachmentTray *tray() const { return m_tray; }
    VoiceDictationController *voice() const { return m_voice; }

    // The send of the button (and of Enter on the desktop bar): nothing without text, while the
    // owner is busy or while an upload runs; the count warning while a tile has failed; else
    // the trimmed text and the tray go to the owner and the bar empties.
    void handleSend();

    static constexpr int maxAttachments = 10;

    // What the owner gives both bars.
    struct CommonParams {
        QString hintText;
        SendCallback onSend;
        std::function<void()> onUserStartedTyping; // on every change of the text
        bool enabled = true;                       // the field can be edited and the attach button used
        bool isLoading = false;                    // the owner is busy: no send
        bool showAttachButton = true;
        TextEditingController *controller = nullptr; // the owner's
        bool autofocus = false;
        TranscriptionService *dictation = nullptr; // the process-wide client when null
    };

protected:
    struct Setup {
        ComposerBarKind kind = ComposerBarKind::desktop;
        // The bar's console tag; empty: no console lines.
        QString tag;
        bool toastWhenUploadThrows = false;
    };

    ComposerBarBase(const CommonParams &params, const Setup &setup, QWidget *parent);

    // Re-reads the state into the children; bars extend it.
    virtual void refresh();
    // Hands the text and the tray to the owner, then empties both.
    void deliver(const QString &text);
    // A console line under the bar's tag; none without a tag.
    void log(const QString &text) const;
    void showEvent(QShowEvent *event) override;
    // Enter sends and never reaches the field; Shift+Enter breaks the line.
    bool eventFilter(QObject *watched, QEvent *event) override;

    ComposerBarKind m_kind;
    QPointer<TextEditingController> m_controller;
    SendCallback m_onSend;
    std::function<void()> m_onUserStartedTyping;
    bool m_enabled;
    bool m_isLoading;
    bool m_showAttachButton;
    bool m_autofocus;
    ComposerAttachments *m_attachments = nullptr;
    VoiceDictationController *m_voice = nullptr;
    ComposerTextField *m_field = nullptr;
    VoiceDictationWaveform *m_waveform = nullptr;
    AttachmentTray *m_tray = nullptr;
    GlyphButton *m_attach = nullptr;
    ComposerSendButton *m_button = nullptr;

private:
    void handleButtonTap();
    void onTextChanged();
    void onVoiceChanged();

    QString m_tag;
    std::optional<QString> m_lastVoiceError;
    QString m_lastText;
    bool m_focusedOnce = false;
};

} // namespace solmek
