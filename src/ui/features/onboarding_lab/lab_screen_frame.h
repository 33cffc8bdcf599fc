#pragma once

#include "features/onboarding_lab/lab_blocks.h"
#include "features/onboarding_lab/lab_persona.h"

#include <QWidget>

class QHBoxLayout;
class QVBoxLayout;

namespace solmek {

// Base of a lab screen that keeps something of its own across the page's rebuilds (a pick, a
// view toggle). The page hands it the new persona and mode while the step stays; a screen that
// is not one of these is built afresh instead.
class LabStepScreen : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // The page rebuilt with the same step. Return false to be replaced by a new screen (the
    // renderer then builds one from the new inputs).
    virtual bool rebuild(const Persona &persona, OnboardingMode mode) = 0;
};

// The frame every lab screen shares: a card with the theme's card background, 20 px corners
// and a soft shadow, inner margins of `padH` by `padV`, holding a column that stretches its
// children to the full width; with the lab's type scale for the caption, heading and subtitle.
class LabScreenFrame : public QWidget {
    Q_OBJECT
public:
    explicit LabScreenFrame(QWidget *parent = nullptr, int padH = 32, int padV = 40);

    QVBoxLayout *column() const { return m_column; }
    // The room the card's shadow takes on each side of it, inside the frame: the step renderer
    // widens a screen by it, so the card itself gets the step's width.
    static int shadowMargin();

    // `LabEyebrow`, then 12 px.
    LabEyebrow *addEyebrow(const QString &text);
    // 28 px bold, then 8 px.
    QWidget *addHeading(const QString &text);
    // A heading of runs, the middle one in the dark accent ("Welcome back, " name ".").
    QWidget *addAccentHeading(const QString &before, const QString &accent, const QString &after);
    // 15 px secondary, then 32 px.
    QWidget *addSubtitle(const QString &text);
    // The right-aligned closing row; `leading` widgets (a quiet button) come before the
    // primary button "label" in a 48 px tall box, 12 px apart. The button does nothing.
    QHBoxLayout *addActionRow(const QString &label, const QList<QWidget *> &leading = {});
    // 13 px italic tertiary note.
    QWidget *addNote(const QString &text);
    void addGap(int px);

    // The kit's text button in the lab's quiet style (14 px semibold, secondary text), doing nothing.
    static QWidget *quietButton(const QString &label);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_column = nullptr;
};

// The least screen of a step not built yet: its caption and the step's label.
QWidget *labLeastScreen(int stepIndex);

} // namespace solmek
