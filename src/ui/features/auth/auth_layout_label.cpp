/*
 * Shows plain text in a given style, its colour looked up again through a token at each theme
 * change unless a fixed one is set.
 */
#include "features/auth/auth_layout_label.h"

#include <QEvent>

namespace solmek {

AuthLayoutLabel::AuthLayoutLabel(const QString &text, const TextStyle &style, ColorToken color, qreal alpha,
                                 QWidget *parent)
    : QLabel(text, parent), m_style(style), m_token(color), m_alpha(alpha)
{
    setTextFormat(Qt::PlainText);
    applyStyle();
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] { applyStyle(); });
}

void AuthLayoutLabel::setFixedColor(const QColor &color)
{
    m_fixed = color;
    applyStyle();
}

QColor AuthLayoutLabel::textColor() const
{
    // A fixed colour outlasts theme changes and is used as it is, without m_alpha.
    if (m_fixed)
        return *m_fixed;
    return withAlpha(m_token ? m_token(this) : AppTheme::txtPrimary(this), m_alpha);
}

void AuthLayoutLabel::applyStyle()
{
    setFont(m_style.font());
    QPalette pal = palette();
    // Set for all three groups, so the text keeps its colour in an inactive window or when
    // disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::WindowText, textColor());
    setPalette(pal);
}

void AuthLayoutLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::ParentChange)
        applyStyle();
}

} // namespace solmek
