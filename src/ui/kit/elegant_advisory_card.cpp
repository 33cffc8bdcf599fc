#include "kit/elegant_advisory_card.h"

#include "kit/elegant_chip.h"
#include "kit/elegant_surface_label.h"

#include <QHBoxLayout>

namespace solmek {

ElegantAdvisoryCard::ElegantAdvisoryCard(const QString &chipLabel, const QString &text, ElegantTone tone,
                                         QWidget *parent)
    : ElegantCard(parent), m_tone(tone)
{
    setElevation(ElegantElevation::standard);
    setPadding(QMargins(AppTheme::space12, AppTheme::space12, AppTheme::space12, AppTheme::space12));
    setAccentColor(elegantToneColor(tone));

    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(AppTheme::space8);
    m_chip = new ElegantToneChip(chipLabel, tone, true);
    m_text = new ElegantSurfaceLabel(text, AppTheme::bodyMedium(),
                                     [](const QWidget *ctx) { return AppTheme::bodyColor(ctx); });
    m_text->setWordWrap(true);
    // A fresh policy would drop the height-for-width that wrapping set, and the card would take
    // the label's guessed height instead of the height of its lines.
    QSizePolicy policy = m_text->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Expanding);
    m_text->setSizePolicy(policy);
    layout->addWidget(m_chip, 0, Qt::AlignTop);
    layout->addWidget(m_text, 1, Qt::AlignTop);
    setChild(row);
}

void ElegantAdvisoryCard::setTone(ElegantTone tone)
{
    m_tone = tone;
    m_chip->setTone(tone);
    setAccentColor(elegantToneColor(tone));
}

} // namespace solmek
