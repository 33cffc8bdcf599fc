/*
 * Sets widget palette colours, either once or from token functions that are read again when the
 * theme changes. Token colours live in one binding object per widget, found by object name among
 * its direct children and owned by it; followTheme() connects a plain function instead.
 */
#include "kit/text_color.h"

#include "theme/app_theme.h"
#include "theme/mode_following_palette.h"

#include <QHash>
#include <QWidget>

namespace solmek {
namespace {

// The tokens of one widget's palette roles; one per widget, so a role set again keeps one
// connection.
class PaletteTokenBinding : public QObject {
public:
    explicit PaletteTokenBinding(QWidget *widget) : QObject(widget), m_widget(widget)
    {
        setObjectName(QStringLiteral("paletteTokenBinding"));
        connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, &PaletteTokenBinding::apply);
    }

    static PaletteTokenBinding *of(QWidget *widget)
    {
        // The class has no Q_OBJECT macro, so qobject_cast cannot tell it apart here.
        auto *found = dynamic_cast<PaletteTokenBinding *>(
            widget->findChild<QObject *>(QStringLiteral("paletteTokenBinding"), Qt::FindDirectChildrenOnly));
        return found ? found : new PaletteTokenBinding(widget);
    }

    void set(QPalette::ColorRole role, TextColorToken token)
    {
        m_tokens.insert(role, token);
        if (role == QPalette::Window)
            m_widget->setProperty(kWindowFollowsModeProperty, true);
        apply();
    }

private:
    void apply()
    {
        QPalette p = m_widget->palette();
        for (auto it = m_tokens.cbegin(); it != m_tokens.cend(); ++it)
            p.setColor(it.key(), it.value()(m_widget));
        m_widget->setPalette(p);
    }

    QWidget *m_widget;
    QHash<QPalette::ColorRole, TextColorToken> m_tokens;
};

} // namespace

// Leaves a token bound to this role in place, and that token sets its own colour again at the next
// theme change.
void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, color);
    widget->setPalette(p);
}

void setTextColor(QWidget *widget, TextColorToken token) { setPaletteColor(widget, QPalette::WindowText, token); }

void setPaletteColor(QWidget *widget, QPalette::ColorRole role, TextColorToken token)
{
    PaletteTokenBinding::of(widget)->set(role, token);
}

void followTheme(QWidget *widget, std::function<void()> apply)
{
    // Must run before the connect, which moves the function away. Each call adds a connection and
    // replaces no earlier one.
    apply();
    QObject::connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, widget, std::move(apply));
}

} // namespace solmek
