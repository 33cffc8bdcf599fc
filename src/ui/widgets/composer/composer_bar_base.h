#pragma once

#include "models/attachment.h"
#include "widgets/composer/composer_send_button.h"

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

    virtual void handleSend() = 0;

    static constexpr int maxAttachments = 10;

    // What a bar gives the shared part.
    struct Setup {
        ComposerBarKind kind = ComposerBarKind::desktop;
        TextEditingController *controller = nullptr;
        TranscriptionService *dictation = nullptr;
        QString hintText;
        SendCallback onSend;
        std::function<void()> onUserStartedTyping;
        bool enabled = true;
        bool isLoading = false;
        bool showAttachButton = true;
        bool autofocus = false;
        // The bar's console tag; empty: no console lines.
        QString tag;
        bool toastWhenUploadThrows = false;
    };

protected:
    ComposerBarBase(Setup setup, QWidget *parent);

    // Re-reads the state into the children; bars extend it.
    virtual void refresh();
    // Hands the text and the tray to the owner, then empties both.
    void deliver(const QString &text);
    void showEvent(QShowEvent *event) override;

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

    std::optional<QString> m_lastVoiceError;
    QString m_lastText;
    bool m_focusedOnce = false;
};

} // namespace solmek
