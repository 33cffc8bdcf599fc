/*
 * Mirrors a shared dictation client into one text field. toggle() saves the field's text as a base
 * and starts the client with this controller as owner; each change signal then rebuilds the field
 * from that base and the live transcript. The owner check keeps controllers on the same client
 * from writing into each other's fields.
 */
#include "services/speech/voice_dictation_controller.h"

#include "platform/text_editing_controller.h"
#include "services/speech/transcription_service.h"

namespace solmek {

VoiceDictationController::VoiceDictationController(TextEditingController *field, QObject *parent)
    : VoiceDictationController(field, TranscriptionService::instance(), parent)
{
}

VoiceDictationController::VoiceDictationController(TextEditingController *field, TranscriptionService &service,
                                                   QObject *parent)
    : QObject(parent), m_field(field), m_service(&service)
{
    connect(&service, &TranscriptionService::changed, this, &VoiceDictationController::onServiceChange);
}

VoiceDictationController::~VoiceDictationController()
{
    // Whoever listens to this controller is going with it (a widget deletes its children after
    // its own part is gone): the drop is told to nobody.
    if (m_service)
        disconnect(m_service, nullptr, this, nullptr);
    cancel();
}

void VoiceDictationController::cancel()
{
    // Without the owner test, leaving one field would end a dictation started from another.
    if (m_service && ownsDictation() && isActive())
        m_service->cancel();
}

TranscriptionState VoiceDictationController::state() const { return m_service->state(); }
std::optional<QString> VoiceDictationController::error() const { return m_service->errorMessage(); }
bool VoiceDictationController::isActive() const { return isTranscriptionActive(m_service->state()); }
bool VoiceDictationController::ownsDictation() const { return m_service->owner() == this; }

QCoro::Task<void> VoiceDictationController::toggle()
{
    // Ownership isn't tested here, so an active dictation started by another controller is stopped
    // too.
    if (isActive()) {
        auto stopping = m_service->stop();
        co_await std::move(stopping);
        co_return;
    }
    // Must be taken before start(): every change signalled from then on rebuilds the field from
    // this text.
    m_baseText = m_field ? m_field->text() : QString();
    auto starting = m_service->start(this);
    co_await std::move(starting);
}

QString VoiceDictationController::joiner(const QString &base)
{
    if (base.isEmpty())
        return QString();
    const QChar last = base.back();
    if (last == QLatin1Char(' ') || last == QLatin1Char('\n') || last == QLatin1Char('\t'))
        return QString();
    return QStringLiteral(" ");
}

void VoiceDictationController::onServiceChange()
{
    applyTranscript();
    Q_EMIT changed();
}

void VoiceDictationController::applyTranscript()
{
    // Only the field that started the dictation takes its words.
    if (!m_field || !ownsDictation())
        return;
    const QString transcript = m_service->liveTranscript();
    // Built from the base rather than the field's current text, so a revised partial replaces the
    // earlier one: base "Hi" with "the", then "there", gives "Hi the", then "Hi there". An empty
    // transcript puts the base back.
    const QString wanted = transcript.isEmpty() ? m_baseText : m_baseText + joiner(m_baseText) + transcript;
    if (m_field->text() == wanted)
        return;
    m_field->setText(wanted);
}

} // namespace solmek
