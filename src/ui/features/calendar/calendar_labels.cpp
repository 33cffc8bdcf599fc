/*
 * Keeps a label's text colour in step with the theme: each themeChanged runs restyle(), which
 * prefers the colour given to setColor() and otherwise asks the token again.
 */
#include "features/calendar/calendar_labels.h"

namespace solmek {

CalendarLabel::CalendarLabel(const QString &text, const TextStyle &style, ColorToken token, QWidget *parent)
    : QLabel(text, parent), m_token(token)
{
    // Markup in a text is shown literally: "<b>" stays three characters.
    setTextFormat(Qt::PlainText);
    setFont(style.font());
    restyle();
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] { restyle(); });
}

void CalendarLabel::setColor(const QColor &color)
{
    m_fixed = color;
    restyle();
}

void CalendarLabel::restyle()
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, m_fixed ? *m_fixed : m_token(this));
    setPalette(p);
}

} // namespace solmek
