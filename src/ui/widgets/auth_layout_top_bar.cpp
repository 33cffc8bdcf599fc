/*
 * Builds the signed-out pages' bar once from its options and afterwards only keeps the theme
 * toggle current. A click on the toggle cycles the root scope's theme; that click, the notifier's
 * signal and each show event end in the same refresh, which takes the mode's text from
 * themeToolTip and derives the glyph from it. The root scope and the router are looked up at the
 * time of use, because the bar may be built before it joins the widget tree.
 */
#include "widgets/auth_layout_top_bar.h"

#include "config/brand_config.h"
#include "platform/router/url_router.h"
#include "providers/theme_provider.h"
#include "state/root_scope.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"
#include "theme/styles/auth_layout_style.h"
#include "theme/ui/elided_text.h"
#include "theme/ui/glyph_button.h"
#include "utils/role_based_navigation.h"

#include <QHBoxLayout>
#include <QPainter>

namespace solmek {

namespace {
constexpr char32_t kGlyphBack = Glyph::arrowLeft;
constexpr char32_t kGlyphSystem = Glyph::monitor;
constexpr char32_t kGlyphLight = Glyph::sun;
constexpr char32_t kGlyphDark = Glyph::moon;
constexpr char32_t kGlyphHelp = Glyph::circleQuestionMark;
constexpr int kBackSpace = 32;
constexpr int kActionIcon = 18;
constexpr int kHelpIcon = 22;
} // namespace

// The options are moved into m_options, so the body and the click handlers must read the member
// and not the emptied parameter.
AuthLayoutTopBar::AuthLayoutTopBar(Options options, QWidget *parent) : QWidget(parent), m_options(std::move(options))
{
    setFixedHeight(kHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(AppTheme::space8, 0, kCaptionReserve, 0);
    row->setSpacing(AppTheme::space4);
    if (m_options.showBack) {
        m_back = new GlyphButton(kGlyphBack, QStringLiteral("Back"), this);
        m_back->setColorToken(&AppTheme::txtSecondary);
        connect(m_back, &QAbstractButton::clicked, this, [this] {
            UrlRouter *router = UrlRouter::of(this);
            // A page opened directly has nothing beneath it to pop, so Back then replaces the
            // location with the fallback.
            if (router && router->canPop())
                router->pop();
            else
                RoleBasedNavigation::go(this, m_options.fallbackLocation);
        });
        row->addWidget(m_back);
    } else {
        row->addSpacing(kBackSpace);
    }
    if (!m_options.title.isEmpty()) {
        // The layout adds its own spacing between the back button and the title, so the spacer
        // supplies only the remainder and the gap comes to space12.
        row->addSpacing(AppTheme::space12 - row->spacing());
        const QString shown = m_options.title + QStringLiteral(" | ") + BrandConfig::appName();
        m_title = new ElidedText(shown, AuthLayoutStyle::forWidget(this).barTitle, &AppTheme::txtPrimary, 1, this);
        m_title->setObjectName(QStringLiteral("barTitle"));
        m_title->setMaximumWidth(kTitleMaxWidth);
        m_title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // Lets the title shrink and elide in a narrow window instead of forcing the bar wider.
        m_title->setMinimumWidth(0);
        row->addWidget(m_title, 1, Qt::AlignVCenter);
    }
    // The title stops growing at kTitleMaxWidth; this stretch takes the rest and keeps the toggle
    // and help button at the right, with or without a title.
    row->addStretch(1);

    m_themeToggle = new GlyphButton(kGlyphSystem, QStringLiteral("Theme"), this);
    m_themeToggle->setGlyphSize(kActionIcon);
    m_themeToggle->setColorToken(&AppTheme::txtSecondary);
    connect(m_themeToggle, &QAbstractButton::clicked, this, [this] { cycleTheme(); });
    row->addWidget(m_themeToggle);

    if (m_options.helpAction) {
        m_help = new GlyphButton(kGlyphHelp, QStringLiteral("Contact us"), this);
        m_help->setGlyphSize(kHelpIcon);
        m_help->setColorToken(&AppTheme::txtSecondary);
        m_help->setToolTip(QStringLiteral("Contact us"));
        connect(m_help, &QAbstractButton::clicked, this, [this] {
            if (m_options.helpAction)
                m_options.helpAction();
        });
        row->addWidget(m_help);
    }
    // Needs m_themeToggle to exist. If the bar is not in the tree yet, this shows the system mode
    // until showEvent refreshes it.
    refreshThemeToggle();
    // Passing this as context drops the connection when the bar is destroyed. The repaint is
    // needed because paintEvent fetches its colours anew each time.
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] {
        refreshThemeToggle();
        update();
    });
}

QString AuthLayoutTopBar::shownTitle() const { return m_title ? m_title->text() : QString(); }

QString AuthLayoutTopBar::themeToolTip() const
{
    const RootScope *scope = RoleBasedNavigation::rootScopeOf(this);
    // Without a root scope the mode counts as system.
    const ThemeMode mode = scope ? const_cast<RootScope *>(scope)->theme().themeMode() : ThemeMode::system;
    switch (mode) {
    case ThemeMode::light: return QStringLiteral("Theme: Light");
    case ThemeMode::dark: return QStringLiteral("Theme: Dark");
    // Leaves the switch for the shared return below, which also catches a value outside the
    // enumerators.
    case ThemeMode::system: break;
    }
    return QStringLiteral("Theme: System");
}

void AuthLayoutTopBar::refreshThemeToggle()
{
    const QString tip = themeToolTip();
    m_themeToggle->setToolTip(tip);
    // Replaces the plain "Theme" given at construction, so assistive tools hear the current mode
    // too.
    m_themeToggle->setAccessibleName(tip);
    // The glyph hangs on the last word of the tooltip: "Theme: Dark" gives the moon. Rewording or
    // translating the texts in themeToolTip without changing these checks would leave the monitor
    // glyph for every mode.
    m_themeToggle->setGlyph(tip.endsWith(QLatin1String("Light"))  ? kGlyphLight
                            : tip.endsWith(QLatin1String("Dark")) ? kGlyphDark
                                                                  : kGlyphSystem);
}

void AuthLayoutTopBar::cycleTheme()
{
    if (RootScope *scope = RoleBasedNavigation::rootScopeOf(this))
        scope->theme().cycle();
    // Refreshes directly, so the toggle is right after a click without relying on the notifier's
    // signal.
    refreshThemeToggle();
}

void AuthLayoutTopBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    refreshThemeToggle(); // the root scope is reachable only once the bar sits in the tree
}

void AuthLayoutTopBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), AppTheme::bg(this));
    // A one-pixel line on the bottom row, y = 51 at the fixed height of 52, painted after the
    // background so it stays visible.
    p.fillRect(QRect(0, height() - 1, width(), 1), AppTheme::sidebarBorderColor(this));
}

} // namespace solmek
