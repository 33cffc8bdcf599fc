#pragma once

#include "kit/glyph_button.h"
#include "kit/kit_button.h"
#include "services/speech/transcription_state.h"
#include "theme/app_theme.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QLayout;
class QPlainTextEdit;
class QVariantAnimation;

namespace solmek {

class TextEditingController;

namespace research_ui {

// A wrapped plain-text label named by its text for assistive technology.
QLabel *plain(const QString &text, const TextStyle &style, QWidget *parent, bool italic = false);
// Colours the label with a token of the theme, again whenever the mode changes.
void setMuted(QLabel *label, QColor (*token)(const QWidget *));
// Keeps an editor and a text controller in step both ways (the dictation writes the controller).
void bind(QPlainTextEdit *editor, TextEditingController *controller);
// The error text colour, as a token.
QColor errorToken(const QWidget *context);
// A plain-text editor sized to the given number of lines.
QPlainTextEdit *editor(const QString &hint, int minLines, int maxLines, QWidget *parent);
// Takes every item out of the layout, those of a nested row too; their widgets go at once.
void clearLayout(QLayout *layout);

} // namespace research_ui

// A rounded card: the plain surface with a hairline, or a soft accent tint.
class ResearchSurface : public QWidget {
public:
    explicit ResearchSurface(bool tinted = false, QWidget *parent = nullptr);
    // The plain surface's fill (the card background unless set) and its corner radius (16).
    void setFill(QColor (*token)(const QWidget *));
    void setRadius(qreal radius);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_tinted;
    QColor (*m_fill)(const QWidget *) = nullptr;
    qreal m_radius = 16;
};

// The dictation control beside a free-text box: a small spinning ring while dictation connects,
// stops or transcribes, the close glyph in the adapted accent while it records, else the
// microphone in the tertiary text colour. A tap toggles dictation. Its name says what a press
// does and its description the dictation's state; only the spinner animates, and it repaints
// only this control.
class MicAffordance : public KitButton {
    Q_OBJECT
public:
    // The page's box sets the glyph 12 px in from the left, top and right and 16 px above the
    // bottom; the inline card's 12 px on every side.
    enum class Insets { page, card };
    explicit MicAffordance(std::function<void()> onTap, QWidget *parent = nullptr, Insets insets = Insets::page);
    void setState(TranscriptionState state);
    TranscriptionState state() const { return m_state; }
    bool isSpinning() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF contentBox() const;

    TranscriptionState m_state = TranscriptionState::idle;
    Insets m_insets;
    QVariantAnimation *m_spin = nullptr;
    class ShownLoop *m_spinLoop = nullptr;
    qreal m_spinValue = 0;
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
