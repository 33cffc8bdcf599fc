/*
 * Builds the drawer for narrow windows as one vertical column and acts on a press of its entries.
 * The constructor fills the column through the add helpers, which connect each click to opening a
 * route or a web page, while the logout entry starts a coroutine. Routes and web links first call
 * the holder's close action, because the drawer does not hide itself. Route changes and the steps
 * after a wait run later, so they check through a QPointer that the drawer still exists.
 */
#include "shell/app_drawer.h"

#include "app/root_scope.h"
#include "app/service_locator.h"
#include "config/brand_config.h"
#include "kit/elegant_loading_dialog.h"
#include "kit/elegant_surface_label.h"
#include "kit/elegant_toast.h"
#include "kit/svg_asset.h"
#include "platform/ui_host.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/auth/auth_service.h"
#include "theme/app_fonts.h"
#include "theme/styles/shell_style.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"

#include <QDebug>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace solmek {

namespace {

constexpr int kHeaderHeight = 140;
constexpr int kLogoWidth = 180;
constexpr int kPadX = 20;
constexpr int kSectionPadY = 8;
constexpr int kEntryPadY = 12;
constexpr int kIcon = 22;
constexpr int kLinkGlyph = 16;
constexpr int kIconGap = 16;
constexpr int kFootSpace = 96;

// The brand header: card background, a soft shadow in the light theme, the logo in the brand
// gradient. The 8 px under it belong to it, so the shadow has room.
class DrawerHeader : public QWidget {
public:
    explicit DrawerHeader(QWidget *parent = nullptr) : QWidget(parent)
    {
        setFixedHeight(kHeaderHeight + AppTheme::space8);
        setAccessibleName(BrandConfig::appName());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF card(0, 0, width(), kHeaderHeight);
        BoxDecoration decoration;
        decoration.fill = AppTheme::bgCard(this);
        if (!AppTheme::isDark(this))
            decoration.shadows = {BoxShadow{ShellStyle::forWidget(this).drawerHeaderShadow, QPointF(0, 1), 4, 0}};
        AppTheme::paintDecoration(p, card, decoration);

        const QString logo = BrandConfig::asset(QStringLiteral("tlogo.svg"));
        // The first size matters only for its proportions: scaling it into 180 x 140 keeps the
        // ratio and lets the tighter side decide. A logo of 280 x 140 is limited by the width and
        // becomes 180 x 90.
        const QSize size =
            SvgAsset::sizeForHeight(logo, kHeaderHeight).scaled(kLogoWidth, kHeaderHeight, Qt::KeepAspectRatio);
        const QPixmap shape = SvgAsset::render(logo, size, std::nullopt, devicePixelRatioF());
        if (shape.isNull())
            return;
        // The logo's shape filled with the gradient.
        QImage filled = shape.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // The painter below works in logical pixels. At a ratio of 2 a logo 180 wide has 360 real
        // pixels, and without the ratio the gradient would fill only the top left quarter.
        filled.setDevicePixelRatio(shape.devicePixelRatio());
        {
            QPainter ip(&filled);
            // SourceIn keeps the alpha already in the image, so the gradient lands on the logo's
            // shape and the transparent pixels stay transparent.
            ip.setCompositionMode(QPainter::CompositionMode_SourceIn);
            const QRectF area(QPointF(0, 0), QSizeF(size));
            ip.fillRect(area, ShellStyle::drawerLogoGradient(area));
        }
        p.drawImage(QPointF((width() - size.width()) / 2.0, (kHeaderHeight - size.height()) / 2.0), filled);
    }
};

class DrawerDivider : public QWidget {
public:
    explicit DrawerDivider(QWidget *parent = nullptr) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(QRect(kPadX, 0, width() - 2 * kPadX, 1), AppTheme::dividerClr(this));
    }
};

} // namespace

AppDrawerEntry::AppDrawerEntry(Kind kind, const QString &label, QWidget *parent) : KitButton(parent), m_kind(kind)
{
    setObjectName(QStringLiteral("appDrawerEntry"));
    setText(label);
    setAccessibleName(label);
    if (kind == Kind::webLink)
        setAccessibleDescription(QStringLiteral("Opens in the browser"));
}

// Counts the link glyph and its gap for every kind, so the width depends on the text alone: 110 px
// (40 padding, 22 icon, two gaps of 16, 16 glyph) plus the text. The height is 24 px of padding
// plus the icon or the font, whichever is taller, so at least 46.
QSize AppDrawerEntry::sizeHint() const
{
    const QFontMetrics fm(ShellStyle::forWidget(this).drawerEntry.font());
    return {2 * kPadX + kIcon + kIconGap + fm.horizontalAdvance(text()) + kIconGap + kLinkGlyph,
            2 * kEntryPadY + std::max(kIcon, fm.height())};
}

void AppDrawerEntry::paintEvent(QPaintEvent *)
{
    const ShellStyle style = ShellStyle::forWidget(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintHoverOverlay(p, 0);
    const QColor iconColor = m_kind == Kind::logout ? style.danger : style.drawerIcon;
    const QRectF icon(kPadX, (height() - kIcon) / 2.0, kIcon, kIcon);
    if (m_kind == Kind::route)
        SvgAsset::paint(p, icon, m_asset, iconColor);
    else
        LucideIcon::paint(p, icon, m_glyph, kIcon, iconColor);
    const qreal x = kPadX + kIcon + kIconGap;
    qreal right = width() - kPadX;
    // A web link moves the text's right edge in. In an entry 300 px wide the text starts at 58 and
    // normally ends at 280; with the link glyph at 264 to 280 and a gap of 16 it ends at 248, and
    // longer text is elided.
    if (m_kind == Kind::webLink) {
        right -= kLinkGlyph;
        LucideIcon::paint(p, QRectF(right, 0, kLinkGlyph, height()), Glyph::externalLink, kLinkGlyph,
                          AppTheme::txtTertiary(this));
        right -= kIconGap;
    }
    p.setFont(style.drawerEntry.font());
    p.setPen(m_kind == Kind::logout ? style.danger : AppTheme::txtPrimary(this));
    const QRectF textRect(x, 0, right - x, height());
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(text(), Qt::ElideRight, int(textRect.width())));
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, QRectF(rect()), 0, this);
}

AppDrawer::AppDrawer(std::function<void()> onClose, QWidget *parent) : QWidget(parent), m_onClose(std::move(onClose))
{
    setObjectName(QStringLiteral("appDrawer"));
    setAutoFillBackground(false);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addWidget(new DrawerHeader(this));

    addSection(QStringLiteral("NAVIGATION"));
    // Home is worked out at the click, not now, because addRoute calls the function it was given
    // each time the entry is pressed.
    addRoute(QStringLiteral("Home"), QStringLiteral("home"),
             [this] { return RoleBasedNavigation::getHomeRouteSync(this); });
    addRoute(QStringLiteral("Updates"), QStringLiteral("updates"), [] { return QStringLiteral("/updates"); });
    const struct {
        const char *label, *icon, *route;
    } guarded[] = {
        {"Office", "office", "/office"}, {"Goals", "target", "/goals"}, {"Content", "conversation", "/content"}};
    // Access is checked once, while the drawer is built, so its entries stay the same for its
    // whole life; a changed role shows only in a new drawer.
    for (const auto &g : guarded) {
        const QString route = QString::fromLatin1(g.route);
        if (RoleBasedNavigation::canAccessRoute(parent ? parent : this, route))
            addRoute(QString::fromLatin1(g.label), QString::fromLatin1(g.icon), [route] { return route; });
    }
    addRoute(QStringLiteral("Profile"), QStringLiteral("profile"), [] { return QStringLiteral("/profile"); });
    addDivider();
    addSection(QStringLiteral("SUPPORT"));
    addRoute(QStringLiteral("Contact us"), QStringLiteral("help"), [] { return QStringLiteral("/settings/contact"); });
    addDivider();
    addSection(QStringLiteral("LEGAL & INFO"));
    addWebLink(QStringLiteral("Privacy Policy"), Glyph::shieldCheck, QStringLiteral("/privacy"));
    addWebLink(QStringLiteral("Terms of Use"), Glyph::fileText, QStringLiteral("/terms"));
    addWebLink(QStringLiteral("About"), Glyph::info, QStringLiteral("/about"));
    addDivider();
    auto *logout = new AppDrawerEntry(AppDrawerEntry::Kind::logout, QStringLiteral("Logout"), this);
    logout->setGlyph(Glyph::logOut);
    // `this->` is needed: the local variable `logout` hides the method of the same name.
    // runDetached starts the coroutine, as a click handler cannot await it.
    connect(logout, &QAbstractButton::clicked, this,
            [this] { runDetached(this->logout(), this, QStringLiteral("AppDrawer")); });
    m_column->addWidget(logout);
    m_column->addSpacing(kFootSpace);
    m_column->addStretch(1);
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
}

// Ends without a slash, so the paths that openWebLink joins to it must begin with one.
QString AppDrawer::websiteBase()
{
    return QStringLiteral("https://") + BrandConfig::effectiveBrand() + QStringLiteral(".app");
}

void AppDrawer::addSection(const QString &title)
{
    auto *label =
        new ElegantSurfaceLabel(title, ShellStyle::forWidget(this).drawerSection, &AppTheme::txtSecondary, this);
    label->setContentsMargins(kPadX, kSectionPadY, kPadX, kSectionPadY);
    m_column->addWidget(label);
}

void AppDrawer::addRoute(const QString &label, const QString &icon, std::function<QString()> route)
{
    auto *entry = new AppDrawerEntry(AppDrawerEntry::Kind::route, label, this);
    entry->setIconAsset(QStringLiteral("assets/icons/") + icon + QStringLiteral(".svg"));
    connect(entry, &QAbstractButton::clicked, this, [this, route] { openRoute(route()); });
    m_column->addWidget(entry);
}

void AppDrawer::addWebLink(const QString &label, char32_t glyph, const QString &path)
{
    auto *entry = new AppDrawerEntry(AppDrawerEntry::Kind::webLink, label, this);
    entry->setGlyph(glyph);
    connect(entry, &QAbstractButton::clicked, this, [this, path] { openWebLink(path); });
    m_column->addWidget(entry);
}

void AppDrawer::addDivider()
{
    m_column->addSpacing(AppTheme::space16);
    m_column->addWidget(new DrawerDivider(this));
    m_column->addSpacing(AppTheme::space16);
}

QList<AppDrawerEntry *> AppDrawer::entries() const { return findChildren<AppDrawerEntry *>(); }

AppDrawerEntry *AppDrawer::entry(const QString &label) const
{
    for (AppDrawerEntry *e : entries()) {
        if (e->text() == label)
            return e;
    }
    return nullptr;
}

// Hiding is left to the holder; without a close action nothing happens and the drawer stays as it
// is.
void AppDrawer::close()
{
    if (m_onClose)
        m_onClose();
}

void AppDrawer::openRoute(const QString &route)
{
    close();
    QPointer<AppDrawer> self(this);
    // The timer has the drawer as its context, so deleting the drawer within the delay drops the
    // navigation. A close action should therefore hide the drawer and not delete it, as the one of
    // AppScaffold does.
    QTimer::singleShot(routeDelayMs, this, [self, route] {
        if (self)
            RoleBasedNavigation::go(self, route);
    });
}

void AppDrawer::openWebLink(const QString &path)
{
    close();
    // Only the brand's own site, and only through the host's outside-browser hand-off.
    const QUrl url(websiteBase() + path);
    UiHost *host = UiHost::instance();
    bool opened = false;
    // An invalid URL, a missing host, a refusal and an exception all leave `opened` false and end
    // in the same toast. The null check has to come before the call on the host.
    try {
        opened = url.isValid() && host && host->openExternalUrl(url);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("Error launching URL: ") + QString::fromUtf8(e.what());
    }
    if (!opened)
        showError(this, QStringLiteral("Could not open link"));
}

// Runs in a fixed order: ask about unsaved edits, show the progress dialog, sign out, close the
// dialog, then report a failure or go to the login page. The drawer may be destroyed during either
// co_await, so `self` is tested before `this` is used again.
QCoro::Task<void> AppDrawer::logout()
{
    QPointer<AppDrawer> self(this);
    // Unsaved edits in the artifact panel are asked about before the session ends.
    if (RootScope *root = RoleBasedNavigation::rootScopeOf(this)) {
        auto ask = root->artifactPanel().confirmLeavingUnsavedChanges();
        const bool mayLeave = co_await std::move(ask);
        if (!self || !mayLeave)
            co_return;
    }
    auto *progress = new ElegantLoadingController(this, QString(), false, this);
    progress->open();
    bool ok = true;
    try {
        auto task = ServiceLocator::instance().authService().signOut(QStringLiteral("user_manual_drawer"));
        co_await std::move(task);
    } catch (const std::exception &) {
        // Only noted here, because the dialog has to close on failure as well before the error is
        // shown.
        ok = false;
    }
    if (ok)
        qDebug().noquote() << QStringLiteral("Sign out completed, navigating to login.");
    if (!self)
        co_return;
    progress->dismiss();
    progress->dispose();
    if (!ok) {
        showError(this, QStringLiteral("Logout failed"), QStringLiteral("Please try again."));
        co_return;
    }
    // Waits for the next pass of the event loop, so the coroutine has finished before the change
    // of page, which may destroy the drawer.
    QTimer::singleShot(0, this, [self] {
        if (self)
            RoleBasedNavigation::go(self, QStringLiteral("/login"));
    });
}

void AppDrawer::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), AppTheme::bg(this));
}

} // namespace solmek
