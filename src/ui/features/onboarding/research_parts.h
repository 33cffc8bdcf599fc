#pragma once

#include "kit/glyph_button.h"
#include "kit/kit_button.h"
#include "services/speech/transcription_state.h"
#include "theme/app_theme.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QPlainTextEdit;

namespace solmek {

class TextEditingController;

namespace research_ui {

// A wrapped plain-text label named by its text for assistive technology.
QLabel *plain(const QString &text, const TextStyle &style, QWidget *parent, bool italic = false);
// Colours the label with a token of the theme, again whenever the mode changes.
void setMuted(QLabel *label, QColor (*token)(const QWidget *));
// Keeps an editor and a text controller in step both ways (the dictation writes the controller).
void bind(QPlainTextEdit *editor, TextEditingController *controller);
// A plain-text editor sized to the given number of lines.
QPlainTextEdit *editor(const QString &hint, int minLines, int maxLines, QWidget *parent);

} // namespace research_ui

// A rounded card: the plain surface with a hairline, or a soft accent tint.
class ResearchSurface : public QWidget {
public:
    explicit ResearchSurface(bool tinted = false, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_tinted;
};

// The dictation control beside a free-text box: a spinner glyph while busy, a close glyph while
// recording, else a microphone; accent while recording or busy. Its name says what a press does
// and its description the dictation's state.
class MicAffordance : public GlyphButton {
    Q_OBJECT
public:
    explicit MicAffordance(std::function<void()> onTap, QWidget *parent = nullptr);
    void setState(TranscriptionState state);
    TranscriptionState state() const { return m_state; }

private:
    TranscriptionState m_state = TranscriptionState::idle;
};

// A candidate the user keeps (filled with the accent) or drops; a checkable button.
class CandidateChip : public KitButton {
    Q_OBJECT
public:
    CandidateChip(const QString &label, bool selected, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace solmek
