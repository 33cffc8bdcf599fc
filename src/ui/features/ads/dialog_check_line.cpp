/*
 * Shows a save refusal as one coloured line of text and recolours it when the theme changes.
 */
#include "features/ads/dialog_check_line.h"

#include "features/ads/ads_schedule_style.h"
#include "kit/elided_text.h"
#include "theme/app_theme.h"

#include <QVBoxLayout>

namespace solmek {

DialogCheckLine::DialogCheckLine(QWidget *parent) : QWidget(parent)
{
    const AdsScheduleStyle s = AdsScheduleStyle::forWidget(this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, AppTheme::space12, 0, 0);
    m_text = new ElidedText(QString(), s.error, &AppTheme::txtSecondary, 0, this);
    // A colour set this way is a fixed value, so the theme handler below has to set it again.
    m_text->setColor(s.critical);
    // The critical ink has a light and a dark form.
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, m_text,
            [text = m_text] { text->setColor(AdsScheduleStyle::forWidget(text).critical); });
    column->addWidget(m_text);
    hide();
}

// Visibility follows the optional, not the text: an empty string still shows the line.
void DialogCheckLine::setMessage(const std::optional<QString> &message)
{
    m_text->setText(message.value_or(QString()));
    setVisible(message.has_value());
}

} // namespace solmek
