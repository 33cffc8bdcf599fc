#include "features/profile/competitors_section.h"

#include "kit/elegant_section_label.h"
#include "kit/kit_button.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"

#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace {

constexpr int kGap = 8;
constexpr int kLinkHeight = 44;
constexpr int kRadius = 12;
constexpr int kPadding = 14;
constexpr int kGlyph = 18;

// One row on the card surface: a glyph, the text and a chevron.
class LinkRow : public KitButton {
public:
    explicit LinkRow(const QString &text, QWidget *parent) : KitButton(parent)
    {
        setText(text);
        setAccessibleName(text);
        setFocusPolicy(Qt::StrongFocus);
        setFixedHeight(kLinkHeight);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(AppTheme::bdrLight(this), 0.5));
        p.setBrush(AppTheme::bgCard(this));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
        paintHoverOverlay(p, kRadius);
        const QRectF icon(kPadding, (height() - kGlyph) / 2.0, kGlyph, kGlyph);
        LucideIcon::paint(p, icon, Glyph::binoculars, kGlyph, AppTheme::txtSecondary(this));
        p.setFont(AppTheme::labelMedium().applyTo(font()));
        p.setPen(AppTheme::txtPrimary(this));
        p.drawText(QRectF(icon.right() + kPadding, 0, width() - 3 * kPadding - 2 * kGlyph, height()),
                   Qt::AlignLeft | Qt::AlignVCenter, text());
        LucideIcon::paint(p, QRectF(width() - kPadding - kGlyph, icon.top(), kGlyph, kGlyph), Glyph::chevronRight,
                          kGlyph, AppTheme::txtTertiary(this));
    }
};

} // namespace

CompetitorsSection::CompetitorsSection(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("competitorsSection"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kGap);
    column->addWidget(new ElegantSectionLabel(QStringLiteral("WHO ARE YOU UP AGAINST?"), this));
    m_link = new LinkRow(QStringLiteral("See the competitors I track"), this);
    connect(m_link, &QAbstractButton::clicked, this, [this] {
        if (UrlRouter *router = UrlRouter::of(this))
            router->push(QStringLiteral("/competitors"));
        else if (UiHost *host = UiHost::instance())
            host->go(QStringLiteral("/competitors"));
    });
    column->addWidget(m_link);
}

} // namespace solmek
