/*
 * Joins the text controller, the attachments, dictation and the send button into the behaviour
 * that both input bars share. Changes of text, attachments or dictation arrive as signals and lead
 * to refresh(), which takes a snapshot from inputs() and sets the child widgets from it. Sending
 * goes from the button or the Enter key to handleSend(), which may refuse, and on to deliver(),
 * which hands the message over and empties the bar. The constructor creates the child widgets but
 * puts them in no layout, which is left to the deriving bar.
 */
#include "features/composer/composer_bar_base.h"

#include "features/composer/attachment_tray.h"
#include "features/composer/composer_attachments.h"
#include "features/composer/composer_style.h"
#include "features/composer/composer_text_field.h"
#include "features/composer/voice_dictation_waveform.h"
#include "kit/elegant_toast.h"
#include "kit/glyph_button.h"
#include "platform/text_editing_controller.h"
#include "services/speech/transcription_service.h"
#include "services/speech/voice_dictation_controller.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QDebug>
#include <QKeyEvent>

namespace solmek {

ComposerBarBase::ComposerBarBase(const CommonParams &params, const Setup &setup, QWidget *parent)
    : QWidget(parent),
      m_kind(setup.kind),
      m_controller(params.controller),
      m_onSend(params.onSend),
      m_onUserStartedTyping(params.onUserStartedTyping),
      m_enabled(params.enabled),
      m_isLoading(params.isLoading),
      m_showAttachButton(params.showAttachButton),
      m_autofocus(params.autofocus)
{
    m_tag = setup.tag;
    const ComposerStyle style = ComposerStyle::forWidget(this);
    const bool desktop = m_kind == ComposerBarKind::desktop;
    // The voice controller and the waveform must be given the same service, so that the waveform
    // belongs to the recording being made.
    TranscriptionService &dictation = params.dictation ? *params.dictation : TranscriptionService::instance();
    setAttribute(Qt::WA_TranslucentBackground);
    // Maximum makes the size hint the upper limit for the height, so a layout does not stretch the
    // bar vertically.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    m_attachments = new ComposerAttachments(this, {setup.tag, setup.toastWhenUploadThrows});
    m_voice = new VoiceDictationController(m_controller, dictation, this);
    m_tray = new AttachmentTray(
        m_kind,
        [this, desktop](int index, const QString &id) {
            // The desktop bar removes by position, the home-style bar every entry of that id.
            if (desktop)
                m_attachments->removeAt(index);
            else
                m_attachments->removeId(id);
        },
        this);
    m_tray->hide();
    m_field = new ComposerTextField(m_controller, desktop ? style.desktopFieldMax : style.homeFieldMax, this);
    m_field->setHintText(params.hintText);
    m_field->installEventFilter(this);
    m_waveform = new VoiceDictationWaveform(desktop ? style.desktopWaveform : style.homeWaveform, dictation, this);
    m_waveform->hide();
    m_attach = new GlyphButton(Glyph::paperclip, QString(), this);
    m_attach->setGlyphSize(style.glyph);
    m_button = new ComposerSendButton(m_kind, this);
    connect(m_button, &QAbstractButton::clicked, this, &ComposerBarBase::handleButtonTap);

    connect(m_attachments, &ComposerAttachments::changed, this, [this] {
        // The tray is filled before refresh() can show it, so it does not appear with its previous
        // content.
        m_tray->setAttachments(m_attachments->items());
        refresh();
    });
    connect(m_voice, &VoiceDictationController::changed, this, &ComposerBarBase::onVoiceChanged);
    if (m_controller) {
        // Taken before connecting, so text that is already there does not count as typing when the
        // first signal comes.
        m_lastText = m_controller->text();
        connect(m_controller, &TextEditingController::changed, this, &ComposerBarBase::onTextChanged);
    }
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
}

ComposerBarInputs ComposerBarBase::inputs() const
{
    ComposerBarInputs in;
    // Whitespace alone counts as no text, matching the trim in handleSend().
    in.textPresent = m_controller && !m_controller->text().trimmed().isEmpty();
    in.enabled = m_enabled;
    in.isLoading = m_isLoading;
    in.hasActiveUploads = m_attachments->hasActiveUploads();
    in.dictation = m_voice->state();
    return in;
}

const QList<Attachment> &ComposerBarBase::attachments() const { return m_attachments->items(); }

void ComposerBarBase::setInputEnabled(bool enabled)
{
    m_enabled = enabled;
    refresh();
}

void ComposerBarBase::setLoading(bool loading)
{
    m_isLoading = loading;
    refresh();
}

void ComposerBarBase::refresh()
{
    const ComposerBarInputs in = inputs();
    const bool recording = in.dictation == TranscriptionState::recording;
    m_tray->setVisible(!m_attachments->isEmpty());
    // Focus stays with the bar while the waveform stands in for the field.
    const bool fieldHadFocus = m_field->hasFocus();
    // Both focus states are read before any visibility changes, since Qt takes the focus away from
    // a widget that gets hidden.
    const bool waveformHadFocus = m_waveform->hasFocus();
    m_waveform->setVisible(recording);
    // The waveform is already visible and the field not yet hidden, so focus passes straight
    // across instead of Qt moving it to some other widget.
    if (recording && fieldHadFocus)
        m_waveform->setFocus(Qt::OtherFocusReason);
    m_field->setVisible(!recording);
    if (!recording && waveformHadFocus)
        m_field->setFocus(Qt::OtherFocusReason);
    m_field->setReadOnly(!m_enabled);
    m_field->setEnabled(m_enabled);
    m_attach->setVisible(m_showAttachButton);
    m_attach->setEnabled(m_enabled);
    m_button->setInputs(in);
    update();
}

void ComposerBarBase::log(const QString &text) const
{
    if (!m_tag.isEmpty())
        qDebug().noquote() << m_tag + QLatin1Char(' ') + text;
}

bool ComposerBarBase::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Shift+Enter goes on to the field, and holding the key down sends once because repeats
        // are not handled here.
        if (enter && !key->isAutoRepeat() && !(key->modifiers() & Qt::ShiftModifier)) {
            handleSend();
            // Consumed even when handleSend() refuses, so Enter during an upload does not put a
            // line break in the text.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ComposerBarBase::handleSend()
{
    if (!m_controller)
        return;
    const QString text = m_controller->text().trimmed();
    // Enter gets here without passing through ComposerButtonRules, so the conditions are checked
    // again.
    if (text.isEmpty() || m_isLoading)
        return;
    if (m_attachments->hasActiveUploads())
        return;
    for (const Attachment &a : m_attachments->items()) {
        const bool uploaded = a.uploadStatus == UploadStatus::success && a.url;
        log(QStringLiteral("Attachment ") + a.fileName + QStringLiteral(" status=") +
            ComposerAttachments::statusName(a.uploadStatus) + QStringLiteral(" url=") +
            a.url.value_or(QStringLiteral("null")) + QStringLiteral(" uploaded=") +
            (uploaded ? QStringLiteral("true") : QStringLiteral("false")));
    }
    const QList<Attachment> failed = m_attachments->failed();
    // One failed file holds back the whole message. Nothing is cleared, so the user can remove the
    // file and send the same text again.
    if (!failed.isEmpty()) {
        for (const Attachment &a : failed)
            log(QStringLiteral("Failed upload ") + a.fileName + QStringLiteral(": ") +
                a.errorMessage.value_or(QStringLiteral("unknown error")));
        showWarning(this, QString::number(failed.size()) + QStringLiteral(" file(s) failed to upload"),
                    QStringLiteral("Remove them and try again."));
        return;
    }
    deliver(text);
}

void ComposerBarBase::deliver(const QString &text)
{
    // A message without files passes nullopt, never an empty list. The list is a copy, so clearing
    // the attachments below does not change it.
    const std::optional<QList<Attachment>> attachments =
        m_attachments->isEmpty() ? std::nullopt : std::optional<QList<Attachment>>(m_attachments->items());
    if (m_onSend)
        m_onSend(text, attachments);
    if (m_controller)
        m_controller->setText(QString());
    m_attachments->clear();
}

void ComposerBarBase::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show takes the focus; hiding the bar and showing it again does not.
    if (m_autofocus && !m_focusedOnce) {
        m_focusedOnce = true;
        m_field->setFocus(Qt::OtherFocusReason);
    }
}

void ComposerBarBase::handleButtonTap()
{
    // The tap is judged by a fresh snapshot from the same inputs() that refresh() gives the
    // button.
    switch (ComposerButtonRules::tap(inputs())) {
    case ComposerButtonTap::toggleDictation: runDetached(m_voice->toggle(), this, QStringLiteral("input bar")); break;
    case ComposerButtonTap::send: handleSend(); break;
    case ComposerButtonTap::none: break;
    }
}

void ComposerBarBase::onTextChanged()
{
    // The controller also tells selection moves; only a change of the text counts.
    if (!m_controller || m_controller->text() == m_lastText)
        return;
    m_lastText = m_controller->text();
    refresh();
    if (m_onUserStartedTyping)
        m_onUserStartedTyping();
}

void ComposerBarBase::onVoiceChanged()
{
    refresh();
    // Leaving the error state forgets the last message, so a new attempt that fails with the same
    // text is reported again.
    if (m_voice->state() != TranscriptionState::error) {
        m_lastVoiceError.reset();
        return;
    }
    const std::optional<QString> error = m_voice->error();
    // Further signals within one error state carry the same message and raise no second toast.
    if (error && error != m_lastVoiceError) {
        m_lastVoiceError = error;
        showError(this, *error);
    }
}

} // namespace solmek
