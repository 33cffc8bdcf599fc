#include "kit/text_capitals.h"

#include "kit/elided_text.h"

#include <QVariant>
#include <QWidget>

namespace solmek {

namespace {
constexpr const char *kCapitalsProperty = "solmekPaintsInCapitals";
} // namespace

void setPaintsInCapitals(QWidget *widget)
{
    if (!widget)
        return;
    widget->setProperty(kCapitalsProperty, true);
    QFont font = widget->font();
    font.setCapitalization(QFont::AllUppercase);
    widget->setFont(font);
    // ElidedText draws in its style's font, taken up again with its text.
    if (auto *text = qobject_cast<ElidedText *>(widget))
        text->setText(text->text());
}

bool paintsInCapitals(const QWidget *widget) { return widget && widget->property(kCapitalsProperty).toBool(); }

} // namespace solmek
