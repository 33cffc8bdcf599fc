#pragma once

#include "features/onboarding_lab/lab_persona.h"

#include <QPointer>
#include <QWidget>

namespace solmek {

// Shows the screen of the current step: built from the step's factory, or kept when the step
// stays and the screen keeps its own state across the rebuild (LabStepScreen). It takes the
// row's width and lays the screen out centred, at most the step's width.
class StepRenderer : public QWidget {
    Q_OBJECT
public:
    explicit StepRenderer(QWidget *parent = nullptr);

    void render(int stepIndex, const Persona &persona, OnboardingMode mode);

    QWidget *screen() const { return m_screen; }
    int stepIndex() const { return m_index; }

    // The screen of a step: the renderer's table; an empty box for an index outside it.
    static QWidget *build(int stepIndex, const Persona &persona, OnboardingMode mode);
    // 1040 px for "Goals" (index 5), 720 px for every other step: the width of the screen's card
    // (the screen is wider by its shadow, LabScreenFrame::shadowMargin on each side).
    static int maxWidthFor(int stepIndex);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int screenWidth(int width) const;
    void placeScreen();

    QPointer<QWidget> m_screen;
    int m_index = -1;
};

} // namespace solmek
