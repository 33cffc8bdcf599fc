#pragma once

#include "services/speech/transcription_service.h"
#include "services/speech/transcription_state.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

namespace solmek {

class TextEditingController;

// Binds one text field to the dictation client: while a dictation that this controller started
// runs, the field holds the text it had at the start followed by the live transcript. Another
// field's dictation leaves this one alone.
class VoiceDictationController : public QObject {
    Q_OBJECT
public:
    // The field is the caller's and must outlive the controller.
    explicit VoiceDictationController(TextEditingController *field, QObject *parent = nullptr);
    VoiceDictationController(TextEditingController *field, TranscriptionService &service, QObject *parent = nullptr);
    // A dictation of this controller ends with it: the microphone never outlives its field.
    ~VoiceDictationController() override;

    TranscriptionState state() const;
    std::optional<QString> error() const;
    bool isActive() const;
    // Whether the client's current (or last) dictation is this controller's.
    bool ownsDictation() const;
    TranscriptionService &service() const { return *m_service; }

    // Stops an active dictation, else starts one after the text already in the field.
    QCoro::Task<void> toggle();
    // Drops this controller's dictation while one runs (its field is being left).
    void cancel();

    // " " unless the base is empty or ends in a blank, a line feed or a tab.
    static QString joiner(const QString &base);

Q_SIGNALS:
    // After every change of the client, once the field has been updated.
    void changed();

private:
    void onServiceChange();
    void applyTranscript();

    QPointer<TextEditingController> m_field;
    // The process-wide client outlives every controller; a test's own may not.
    QPointer<TranscriptionService> m_service;
    QString m_baseText;
};

} // namespace solmek
