#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace solmek {

class ChatEmptyState;

// One line of a voice conversation's transcript.
struct SpeechLine {
    bool fromUser = false;
    QString text;
    bool operator==(const SpeechLine &other) const = default;
};

// The speech context's chat area: the voice service's error, the transcript as bubbles (the
// user's to the right on the user-bubble colour, the assistant's to the left on none), or the
// empty view while nothing was said.
class ChatSpeechArea : public QWidget {
    Q_OBJECT
public:
    static inline const QString errorTitle = QStringLiteral("Voice service error");
    static inline const QString errorHint = QStringLiteral("Please try again or use text input");

    explicit ChatSpeechArea(std::optional<int> maxWidth, QWidget *parent = nullptr);

    // Lines at each line feed, trimmed, empty ones skipped; "User:" and "AI:" lines carry the
    // text after the first colon (skipped when blank), any other line is the assistant's whole.
    static QList<SpeechLine> parseTranscript(const QString &transcript);

    void showTranscript(bool failed, const QString &transcript);
    const QList<SpeechLine> &lines() const { return m_lines; }
    QWidget *errorView() const { return m_error; }
    QScrollArea *transcriptView() const { return m_scroll; }

private:
    std::optional<int> m_maxWidth;
    QList<SpeechLine> m_lines;
    QWidget *m_error = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_column = nullptr;
    QVBoxLayout *m_columnLayout = nullptr;
    ChatEmptyState *m_empty = nullptr;
};

} // namespace solmek
