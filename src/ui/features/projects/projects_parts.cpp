/*
 * Supplies small widgets for the projects screens: a painted glyph, a card for states with nothing
 * to list, and a placeholder bar. The card stacks a glyph, two centred texts and an optional
 * button in one column, then takes that column as its child. The glyph keeps a colour function
 * rather than a colour and calls it on each paint.
 */
#include "features/projects/projects_parts.h"

#include "features/projects/projects_style.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_button_primary.h"
#include "kit/elided_text.h"
#include "kit/shimmer_loader.h"
#include "theme/app_fonts.h"

#include <QPainter>
#include <QVBoxLayout>

#include <optional>

namespace solmek {

ProjectGlyph::ProjectGlyph(char32_t glyph, int size, ColorToken color, QWidget *parent)
    : QWidget(parent), m_glyph(glyph), m_size(size), m_color(color)
{
    setFixedSize(size, size);
    DecorativeGlyph::mark(this);
    // The colour is not stored, so a theme change needs only a repaint; `this` as context ends the
    // connection with the glyph.
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] { update(); });
}

void ProjectGlyph::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    LucideIcon::paint(painter, rect(), m_glyph, m_size, m_color(this));
}

ProjectsStateCard::ProjectsStateCard(char32_t glyph, ProjectGlyph::ColorToken iconColor, const QString &title,
                                     const QString &text, std::function<void()> retry, QWidget *parent)
    : ElegantCard(parent)
{
    const ProjectsStyle style = ProjectsStyle::get();
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space12);
    column->addWidget(new ProjectGlyph(glyph, style.stateIcon, iconColor, content), 0, Qt::AlignHCenter);
    m_title = new ElidedText(title, style.stateTitle, AppTheme::txtPrimary, 0, content);
    m_title->setObjectName(QStringLiteral("projectsStateTitle"));
    m_title->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_title);
    m_text = new ElidedText(text, style.stateText, AppTheme::txtSecondary, 0, content);
    m_text->setObjectName(QStringLiteral("projectsStateText"));
    m_text->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_text);
    // An empty function converts to false, so a card made without a retry has no button and
    // retryButton() stays null.
    if (retry) {
        m_retry = new PrimaryButton(QStringLiteral("Try again"), std::move(retry), content);
        m_retry->setObjectName(QStringLiteral("projectsRetry"));
        m_retry->setAccessibleName(QStringLiteral("Try again"));
        column->addWidget(m_retry, 0, Qt::AlignHCenter);
    }
    const int pad = AppTheme::space24;
    setPadding(QMargins(pad, pad, pad, pad));
    setChild(content);
}

void ProjectsStateCard::setBodyText(const QString &text) { m_text->setText(text); }

QWidget *projectsPlaceholderBar(int width, int height, QWidget *parent)
{
    // A width of zero or less becomes nullopt, which leaves the width to the layout; 220 stays a
    // fixed 220.
    return new ShimmerLoader(width > 0 ? std::optional<qreal>(width) : std::nullopt, height, 4, ShimmerShape::rectangle,
                             {}, parent);
}

QColor projectsWarningColor(const QWidget *context) { return AppTheme::warningClr(context); }

// The parameter is unused and is there to fit the ColorToken signature.
QColor projectsAccentColor(const QWidget *) { return AppTheme::accent(); }

} // namespace solmek
