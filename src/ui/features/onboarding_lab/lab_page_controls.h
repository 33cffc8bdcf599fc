#pragma once

#include "features/onboarding_lab/lab_blocks.h"
#include "features/onboarding_lab/lab_persona.h"

namespace solmek {

class LabGlyphTile;

// "Rendering as:" and the persona's label; tapping opens the persona popup.
class PersonaPill : public LabTapSurface {
    Q_OBJECT
public:
    PersonaPill(const Persona &persona, std::function<void()> onTap, QWidget *parent = nullptr);

    void setPersona(const Persona &persona);
    QString labelText() const;

private:
    LabGlyphTile *m_glyph = nullptr;
    ElegantSurfaceLabel *m_label = nullptr;
};

// One half of the mode toggle.
class ModeSegment : public LabTapSurface {
    Q_OBJECT
public:
    ModeSegment(const QString &label, char32_t icon, bool selected, std::function<void()> onTap,
                QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return selectedState(); }

private:
    LabGlyphTile *m_icon = nullptr;
    ElegantSurfaceLabel *m_label = nullptr;
};

// "Fresh onboarding" and "Reonboarding" in one rounded pill.
class ModeToggle : public LabBox {
    Q_OBJECT
public:
    ModeToggle(OnboardingMode mode, std::function<void(OnboardingMode)> onChanged, QWidget *parent = nullptr);

    void setMode(OnboardingMode mode);
    ModeSegment *segment(OnboardingMode mode) const;

private:
    ModeSegment *m_fresh = nullptr;
    ModeSegment *m_reonboarding = nullptr;
};

// One step's chip: the number in a circle and the label.
class StepChip : public LabTapSurface {
    Q_OBJECT
public:
    StepChip(int number, const QString &label, bool selected, std::function<void()> onTap, QWidget *parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return selectedState(); }
    int number() const { return m_number; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_number;
    ElegantSurfaceLabel *m_label = nullptr;
};

// The chips of the eleven steps, wrapping, with the current step's hint under them.
class StepPicker : public QWidget {
    Q_OBJECT
public:
    StepPicker(const QList<LabStep> &steps, int current, std::function<void(int)> onChanged, QWidget *parent = nullptr);

    void setCurrent(int index);
    QList<StepChip *> chips() const { return m_chips; }
    QString hintText() const;

private:
    QList<LabStep> m_steps;
    QList<StepChip *> m_chips;
    ElegantSurfaceLabel *m_hint = nullptr;
};

} // namespace solmek
