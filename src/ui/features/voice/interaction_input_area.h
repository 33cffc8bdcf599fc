#pragma once

#include "features/voice/speak_send_button.h"
#include "models/attachment.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QPlainTextEdit;

namespace solmek {

// The input strip at the foot of the speech page: a growing text field and one pill that reads
// "Speak" while the field is empty and sends once it holds text; while the owner is busy it
// shows a spinner and does nothing. It owns its text and talks to no service itself.
class InteractionInputArea : public QWidget {
    Q_OBJECT
public:
    using SendCallback = std::function<void(const QString &text, const std::optional<QList<Attachment>> &attachments)>;

    InteractionInputArea(QString hintText, bool isLoading, std::function<void()> onVoice, SendCallback onSend,
                         QWidget *parent = nullptr);

    void setLoading(bool loading);
    bool isLoading() const { return m_loading; }
    QString text() const;
    void setText(const QString &text);
    QPlainTextEdit *field() const { return m_field; }
    SpeakSendButton *button() const { return m_button; }

    // Runs what the pill does now (the field's submit action runs the send).
    void handleSendMessage();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onTextChanged();
    void applyTheme();
    void updateFieldHeight();

    QString m_hint;
    bool m_loading = false;
    std::function<void()> m_onVoice;
    SendCallback m_onSend;
    QPlainTextEdit *m_field = nullptr;
    SpeakSendButton *m_button = nullptr;
    QWidget *m_card = nullptr;
    QList<Attachment> m_attachments;
};

} // namespace solmek
