/*
 * Lays out a top bar and, under it, a centred column with the icon, headline, attempted location
 * and home button. Everything is built once in the constructor; afterwards only the icon's tint
 * changes, with the theme. The bar's back action and the button both lead to goHome(), which finds
 * the router at the moment of the click.
 */
#include "widgets/not_found_page.h"

#include "kit/elegant_button_primary.h"
#include "platform/router/url_router.h"
#include "shell/page_top_bar.h"
#include "theme/app_fonts.h"
#include "theme/styles/page_style.h"
#include "utils/role_based_navigation.h"
#include "widgets/plain_page.h"

#include <QFontDatabase>
#include <QLabel>
#include <QVBoxLayout>

namespace solmek {

namespace {
// Metrics of the page until the kit's top bar, tokens and buttons take over.
constexpr char32_t searchXGlyph = Glyph::circleAlert;
constexpr int contentPaddingPx = 32;
constexpr int iconPx = 64;
constexpr double iconAlpha = 0.5;
constexpr int iconGapPx = 24;
constexpr int headlineGapPx = 12;
constexpr int buttonGapPx = 32;
constexpr int buttonHeightPx = 44;
} // namespace

NotFoundPage::NotFoundPage(const QString &location, QWidget *parent) : QWidget(parent), m_location(location)
{
    QVBoxLayout *layout = PlainPage::column(this);
    PageTopBar::Options bar;
    bar.title = QStringLiteral("Page not found");
    bar.showBack = true;
    bar.onBack = [this] { goHome(); };
    bar.fallbackRoute = QStringLiteral("/dashboard");
    layout->addWidget(new PageTopBar(bar, {}, nullptr, this));

    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(contentPaddingPx, contentPaddingPx, contentPaddingPx, contentPaddingPx);
    column->setSpacing(0);
    // This stretch and the equal one after the button share the spare height, which keeps the
    // group vertically centred.
    column->addStretch(1);

    QLabel *icon = PlainPage::glyph(searchXGlyph, iconPx, content);
    // The palette stores a finished colour, so it would keep the old theme's tint; the lambda
    // therefore runs once now and again at each theme change. The label is the connection's
    // context, so the connection ends with it and the captured pointer is not used after its
    // deletion.
    const auto tintIcon = [icon] {
        QPalette iconPalette = icon->palette();
        iconPalette.setColor(QPalette::WindowText, withAlpha(AppTheme::txtSecondary(icon->parentWidget()), iconAlpha));
        icon->setPalette(iconPalette);
    };
    tintIcon();
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, icon, tintIcon);
    column->addWidget(icon);
    column->addSpacing(iconGapPx);

    auto *headline = new QLabel(QStringLiteral("We couldn't find that page"), content);
    headline->setObjectName(QStringLiteral("headline"));
    headline->setFont(PageStyle::forWidget(this).noticeHeadline.applyTo(headline->font()));
    headline->setAlignment(Qt::AlignCenter);
    headline->setWordWrap(true);
    column->addWidget(headline);
    column->addSpacing(headlineGapPx);

    // The location comes from outside (a link, a notification): always shown as plain text.
    auto *attempted = new QLabel(location, content);
    attempted->setObjectName(QStringLiteral("location"));
    attempted->setTextFormat(Qt::PlainText);
    // The system's fixed-width font is the base the detail style is applied to, not the label's
    // own font as for the headline.
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    attempted->setFont(PageStyle::forWidget(this).noticeDetail.applyTo(mono));
    attempted->setAlignment(Qt::AlignCenter);
    attempted->setWordWrap(true);
    // Lets the user mark the location with the mouse and copy it.
    attempted->setTextInteractionFlags(Qt::TextSelectableByMouse);
    attempted->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(attempted);
    column->addSpacing(buttonGapPx);

    auto *home = new PrimaryButton(
        QStringLiteral("Go home"), [this] { goHome(); }, content);
    home->setObjectName(QStringLiteral("goHomeButton"));
    home->setFixedHeight(buttonHeightPx);
    column->addWidget(home, 0, Qt::AlignHCenter);
    column->addStretch(1);

    // The content takes all height left under the bar; without the factor its own stretches would
    // have less to share.
    layout->addWidget(content, 1);
}

void NotFoundPage::goHome()
{
    // Outside a router the click does nothing.
    if (UrlRouter *router = UrlRouter::of(this))
        router->go(RoleBasedNavigation::getHomeRouteSync(this));
}

} // namespace solmek
