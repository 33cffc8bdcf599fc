/*
 * Maps provider keys to a label and icon, and builds the small widgets the onboarding connect
 * pages share. The three key lookups draw on one table of social providers, each adding or leaving
 * out entries for its page. Their optional result goes straight into the glyph widget, which
 * paints an empty neutral square when there is none. Failure texts pass through one length cap
 * before they reach a toast or the error view. The tables are filled on first use and only read
 * afterwards, and the header, error and card builders return widgets without a parent, so the
 * caller has to place them.
 */
#include "features/connections/onboarding_connect_parts.h"

#include "features/connections/onboarding_connect_style.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_card.h"
#include "kit/elegant_surface_label.h"
#include "kit/elided_text.h"
#include "kit/svg_asset.h"
#include "platform/ui_host.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace solmek {

namespace {

using Style = OnboardingConnectStyle;

// The asset argument is the bare file name: "x" becomes "assets/icons/x.svg". The glyph stays 0,
// because a branded entry is painted from its asset.
OnboardingProviderChrome branded(const char *label, QColor brand, const char *asset)
{
    return {QString::fromUtf8(label), brand,
            QStringLiteral("assets/icons/") + QLatin1String(asset) + QStringLiteral(".svg"), 0};
}

// Leaves the brand unset and the asset empty, which is what sends paintSquare down its neutral
// branch.
OnboardingProviderChrome glyphed(const char *label, char32_t glyph)
{
    return {QString::fromUtf8(label), {}, {}, glyph};
}

// Keys are case-sensitive here, "linkedinCommunity" included. The other tables copy from this one,
// so a change to a label, colour or asset here reaches every page that shows that provider.
const QHash<QString, OnboardingProviderChrome> &socialTable()
{
    static const QHash<QString, OnboardingProviderChrome> table{
        {QStringLiteral("twitter"), branded("X", Style::brandBlack(), "x")},
        {QStringLiteral("linkedin"), branded("LinkedIn", Style::brandLinkedIn(), "linkedin")},
        {QStringLiteral("linkedinCommunity"), branded("LinkedIn Community", Style::brandLinkedIn(), "linkedin")},
        {QStringLiteral("facebook"), branded("Facebook", Style::brandFacebook(), "facebook")},
        {QStringLiteral("instagram"), branded("Instagram", Style::brandInstagram(), "instagram")},
        {QStringLiteral("youtube"), branded("YouTube", Style::brandYouTube(), "youtube")},
        {QStringLiteral("tiktok"), branded("TikTok", Style::brandBlack(), "tiktok")},
        {QStringLiteral("whatsapp"), branded("WhatsApp", Style::brandWhatsApp(), "whatsapp")},
        {QStringLiteral("reddit"), branded("Reddit", Style::brandReddit(), "reddit")},
        {QStringLiteral("snapchat"), branded("Snapchat", Style::brandSnapchat(), "snapchat")},
        {QStringLiteral("google"), branded("Google", Style::brandGoogle(), "google")},
    };
    return table;
}

// Tells an unknown key apart from a known one: QHash::value would hand back a default chrome for
// both a miss and an empty entry, while callers need the nullopt. The entry is returned as a copy.
std::optional<OnboardingProviderChrome> lookup(const QHash<QString, OnboardingProviderChrome> &table,
                                               const QString &key)
{
    const auto it = table.constFind(key);
    if (it == table.constEnd())
        return std::nullopt;
    return *it;
}

} // namespace

namespace onboarding_connect {

std::optional<OnboardingProviderChrome> connectChrome(const QString &provider)
{
    return lookup(socialTable(), provider);
}

// Starts from a copy of the social table, so the two mail entries added here do not leak into
// connectChrome.
std::optional<OnboardingProviderChrome> conditionalChrome(const QString &provider)
{
    static const QHash<QString, OnboardingProviderChrome> table = [] {
        QHash<QString, OnboardingProviderChrome> t = socialTable();
        t.insert(QStringLiteral("google_workspace"), glyphed("Google Workspace", Glyph::mail));
        t.insert(QStringLiteral("microsoft"), glyphed("Microsoft", Glyph::mail));
        return t;
    }();
    return lookup(table, provider);
}

// Because the key is lower-cased before the lookup, each key in this table must be lower-case, or
// it can never be found.
std::optional<OnboardingProviderChrome> planChrome(const QString &provider)
{
    static const QHash<QString, OnboardingProviderChrome> table = [] {
        QHash<QString, OnboardingProviderChrome> t;
        for (const char *key : {"twitter", "linkedin", "facebook", "instagram", "youtube", "whatsapp", "reddit"})
            t.insert(QString::fromLatin1(key), socialTable().value(QString::fromLatin1(key)));
        // Stored under a lower-case key but read from the social table by its mixed-case one. A
        // misspelt source key would not fail: value() would return a default chrome, painted as a
        // bare square.
        t.insert(QStringLiteral("linkedincommunity"), socialTable().value(QStringLiteral("linkedinCommunity")));
        // The empty labels from here on are deliberate gaps for a caller to fill; only the glyph
        // is used from these entries.
        t.insert(QStringLiteral("google_workspace"), glyphed("", Glyph::mail));
        t.insert(QStringLiteral("microsoft"), glyphed("", Glyph::mail));
        t.insert(QStringLiteral("app_store_connect"), glyphed("", Glyph::smartphone));
        t.insert(QStringLiteral("google_play_console"), glyphed("", Glyph::smartphone));
        t.insert(QStringLiteral("razorpay"), glyphed("", Glyph::creditCard));
        t.insert(QStringLiteral("zoho_books"), glyphed("", Glyph::briefcase));
        t.insert(QStringLiteral("zoho_crm"), glyphed("", Glyph::users));
        t.insert(QStringLiteral("google_business_profile"), glyphed("", Glyph::mapPin));
        t.insert(QStringLiteral("amazon_seller_central"), glyphed("", Glyph::packageOpen));
        t.insert(QStringLiteral("assisted:camera_iot"), glyphed("", Glyph::camera));
        t.insert(QStringLiteral("assisted:pos"), glyphed("", Glyph::shoppingCart));
        t.insert(QStringLiteral("assisted:erp"), glyphed("", Glyph::database));
        return t;
    }();
    return lookup(table, provider.toLower());
}

// Only the first character changes: "zoho_books" becomes "Zoho_books", with the underscore kept.
QString fallbackName(const QString &key)
{
    if (key.isEmpty())
        return QStringLiteral("Account");
    return key.left(1).toUpper() + key.mid(1);
}

// The limit counts UTF-16 units, so an emoji outside the basic plane uses two of the 200. A
// shorter text comes back unchanged.
QString capped(const QString &text) { return text.left(Style::errorMaxChars); }

// The match is case-sensitive and finds either spelling anywhere in the text. Callers use it to
// stay silent when the user closed the window, instead of reporting a failure.
bool isCancel(const QString &text)
{
    return text.contains(QLatin1String("CANCELED")) || text.contains(QLatin1String("cancelled"));
}

// Does nothing when there is no UI host, so it can be called without checking for one. The text is
// capped here and callers need not do it.
void snack(const QString &text)
{
    if (UiHost *host = UiHost::instance())
        host->showToast(ToastRequest{capped(text), std::nullopt, ToastVariant::info, 4000, {}, std::nullopt});
}

} // namespace onboarding_connect

// m_hasBadge is read from the member, not from the parameter, which has been moved from by then.
// This relies on m_badge being declared before m_hasBadge, since members are initialised in
// declaration order.
OnboardingProviderGlyph::OnboardingProviderGlyph(std::optional<OnboardingProviderChrome> chrome,
                                                 std::optional<OnboardingProviderChrome> badge, QWidget *parent)
    : QWidget(parent), m_chrome(std::move(chrome)), m_badge(std::move(badge)), m_hasBadge(m_badge.has_value())
{
    setFixedSize(sizeHint());
}

// The badge sits over the square's corner, so rows keep one glyph width.
QSize OnboardingProviderGlyph::sizeHint() const { return {Style::glyphBox, Style::glyphBox}; }

namespace {

// Paints one square, used for both the main glyph and the badge. The brand branch needs a colour
// and an asset; a chrome that lacks either is drawn neutral, with its glyph if it has one. The
// outline flag marks the badge.
void paintSquare(QPainter &p, const QRectF &box, const std::optional<OnboardingProviderChrome> &chrome, int icon,
                 qreal radius, const QWidget *context, bool outline)
{
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    if (chrome && chrome->brand && !chrome->asset.isEmpty()) {
        p.fillPath(path, *chrome->brand);
        // Centres the icon in the box: for the 44 px square and a 22 px icon it spans 11 to 33 on
        // both axes.
        const QRectF inner(box.center().x() - icon / 2.0, box.center().y() - icon / 2.0, icon, icon);
        SvgAsset::paint(p, inner, chrome->asset, Style::onBrand());
    } else {
        p.fillPath(path, AppTheme::bgSecondary(context));
        // An unknown provider gets a thin border so that the empty square is still visible; a
        // known one without a brand relies on its glyph.
        if (!chrome || outline) {
            p.setPen(QPen(AppTheme::bdrLight(context), 1));
            p.drawPath(path);
        }
        if (chrome && chrome->glyph)
            LucideIcon::paint(p, box, chrome->glyph, icon, AppTheme::txtSecondary(context));
    }
    // A ring in the card's colour sets the badge apart from the square beneath it. It is drawn
    // last, over the fill and over the thin neutral border.
    if (outline) {
        p.setPen(QPen(AppTheme::bgCard(context), 2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
}

} // namespace

void OnboardingProviderGlyph::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintSquare(p, QRectF(0, 0, Style::glyphBox, Style::glyphBox), m_chrome, Style::glyphIcon, Style::glyphRadius, this,
                false);
    if (m_hasBadge) {
        // With a 44 px widget and a 24 px badge the corner starts at 20, 20. The badge has to be
        // painted after the main square, which it overlaps.
        const QRectF badge(width() - Style::badgeBox, height() - Style::badgeBox, Style::badgeBox, Style::badgeBox);
        paintSquare(p, badge, m_badge, Style::badgeIcon, Style::glyphRadius / 2.0, this, true);
    }
}

// The size is fixed once, after the font is set, because sizeHint measures the text with the
// current font. Changing the text or font later would not resize the pill.
OnboardingStatusPill::OnboardingStatusPill(const QString &text, QColor tone, bool check, QWidget *parent)
    : QLabel(text, parent), m_tone(tone), m_check(check)
{
    setTextFormat(Qt::PlainText);
    setFont(AppTheme::labelSmallStrong().applyTo(font()));
    setFixedSize(sizeHint());
}

QSize OnboardingStatusPill::sizeHint() const
{
    const int textWidth = fontMetrics().horizontalAdvance(text());
    // The check mark and its gap are counted here exactly as paintEvent advances x. Change one and
    // the other must follow, or the text is cut off or sits off centre.
    const int lead = m_check ? Style::pillGlyph + AppTheme::space4 : 0;
    return {textWidth + lead + AppTheme::space12 * 2, Style::pillHeight};
}

void OnboardingStatusPill::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = m_tone;
    fill.setAlphaF(Style::toneFill);
    // Insetting by half a pixel turns the 26 px height into 25, and half of that, 12.5, as the
    // radius makes the ends full half circles.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    // The text colour is derived from the opaque tone, not from the faint fill.
    const QColor ink = AppTheme::toneText(m_tone, this);
    qreal x = AppTheme::space12;
    if (m_check) {
        LucideIcon::paint(p, QRectF(x, (height() - Style::pillGlyph) / 2.0, Style::pillGlyph, Style::pillGlyph),
                          Glyph::check, Style::pillGlyph, ink);
        x += Style::pillGlyph + AppTheme::space4;
    }
    p.setPen(ink);
    p.setFont(font());
    p.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

namespace onboarding_connect {

// Plain text is forced because QLabel otherwise guesses the format, and a server text containing
// tags would be rendered as markup.
QLabel *plainLabel(const QString &text, bool secondary, QWidget *parent)
{
    auto *label = new ElegantSurfaceLabel(text, secondary ? AppTheme::bodySmall() : AppTheme::labelLarge(),
                                          secondary ? AppTheme::txtSecondary : AppTheme::txtPrimary, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

QWidget *heroHeader(const QString &title, const QString &subtitle)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("heroHeader"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, AppTheme::space8);
    column->setSpacing(AppTheme::space8);
    auto *heading = new ElegantSurfaceLabel(title, AppTheme::displaySmall(), AppTheme::txtPrimary);
    heading->setTextFormat(Qt::PlainText);
    heading->setWordWrap(true);
    column->addWidget(heading);
    column->addWidget(plainLabel(subtitle, true));
    return box;
}

QWidget *initErrorView(const QString &heading, const QString &error, std::function<void()> onRetry)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("initErrorView"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, AppTheme::space24 * 2, 0, AppTheme::space24 * 2);
    column->setSpacing(AppTheme::space12);
    auto *title = new ElegantSurfaceLabel(heading, AppTheme::headlineSmall(), AppTheme::txtPrimary);
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto *detail = new ElidedText(capped(error), AppTheme::bodySmall(), AppTheme::txtSecondary, 3);
    detail->setObjectName(QStringLiteral("errorText"));
    detail->setAlignment(Qt::AlignHCenter);
    // The label may cut the text after three lines, so the accessible name carries the whole
    // capped text.
    detail->setAccessibleName(capped(error));
    column->addWidget(detail);
    auto *retry = new PrimaryButton(QStringLiteral("Retry"), std::move(onRetry));
    retry->setObjectName(QStringLiteral("retryButton"));
    column->addWidget(retry, 0, Qt::AlignHCenter);
    return box;
}

QWidget *card(QWidget *child)
{
    auto *frame =
        new ElegantCard(child, QMargins(AppTheme::space16, AppTheme::space16, AppTheme::space16, AppTheme::space16));
    return frame;
}

} // namespace onboarding_connect

} // namespace solmek
