#pragma once

#include "kit/elegant_card.h"
#include "kit/elegant_tone.h"

namespace solmek {

class ElegantSurfaceLabel;

// A metric: a large value in the tone colour (`txtPrimary` for neutral) over a small label.
class ElegantStatTile : public ElegantCard {
    Q_OBJECT
public:
    ElegantStatTile(const QString &value, const QString &label, ElegantTone tone = ElegantTone::neutral,
                    QWidget *parent = nullptr);

    void setValue(const QString &value);
    void setLabel(const QString &label);
    void setTone(ElegantTone tone);
    ElegantTone tone() const { return m_tone; }
    QColor valueColor() const;

    ElegantSurfaceLabel *valueLabel() const { return m_value; }
    ElegantSurfaceLabel *labelLabel() const { return m_label; }

private:
    ElegantTone m_tone;
    ElegantSurfaceLabel *m_value = nullptr;
    ElegantSurfaceLabel *m_label = nullptr;
};

} // namespace solmek
