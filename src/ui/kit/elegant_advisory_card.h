#pragma once

#include "kit/elegant_card.h"
#include "kit/elegant_tone.h"

namespace solmek {

class ElegantSurfaceLabel;
class ElegantToneChip;

// A note, warning or error in a card bordered by its tone: a solid chip, then wrapping text.
class ElegantAdvisoryCard : public ElegantCard {
    Q_OBJECT
public:
    ElegantAdvisoryCard(const QString &chipLabel, const QString &text, ElegantTone tone, QWidget *parent = nullptr);

    void setTone(ElegantTone tone);
    ElegantTone tone() const { return m_tone; }
    ElegantToneChip *chip() const { return m_chip; }
    ElegantSurfaceLabel *textLabel() const { return m_text; }

private:
    ElegantTone m_tone;
    ElegantToneChip *m_chip = nullptr;
    ElegantSurfaceLabel *m_text = nullptr;
};

} // namespace solmek
