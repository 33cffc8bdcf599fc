#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace solmek {

// One message of the conversation page as plain text under its speaker: the user's on a
// bubble at the right, the assistant's across the column. Both labels reach the accessibility
// bus as text.
class ConversationMessageRow : public QWidget {
    Q_OBJECT
public:
    explicit ConversationMessageRow(QWidget *parent = nullptr);

    // Changes only what differs, so a streamed answer sets its text once per refresh.
    void setMessage(bool fromUser, const QString &speaker, const QString &text);

    bool isFromUser() const { return m_fromUser; }
    QLabel *speakerLabel() const { return m_speaker; }
    QLabel *textLabel() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_fromUser = false;
    QLabel *m_speaker = nullptr;
    QLabel *m_text = nullptr;
};

} // namespace solmek
