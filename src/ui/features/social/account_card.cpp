/*
 * Shows a social account as a clickable card with a platform icon, a name over the platform's
 * label, and a status pill. The texts and the choice of pill colours are worked out from the
 * account once, in the constructor, and are not refreshed afterwards. Mouse, keyboard and
 * assistive press all end in activate(), which runs the caller's callback. m_tap tracks the press
 * and the kind of focus, and paintEvent reads it together with m_hovered for the overlay and the
 * ring. Because the callback may delete the card, code that runs after it needs care.
 */
#include "features/social/account_card.h"

#include "features/social/your_activity_style.h"
#include "kit/asset_icon.h"
#include "kit/box_painter.h"
#include "kit/elided_text.h"
#include "kit/kit_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace solmek {

namespace {

// One row of the platform table; `key` is in upper case because infoFor() compares it with an
// upper-cased name.
struct PlatformInfo {
    const char *key;
    const char *label;
    const char *icon;
};

const PlatformInfo kPlatforms[] = {
    {"FACEBOOK", "Facebook", "assets/icons/facebook.svg"}, {"INSTAGRAM", "Instagram", "assets/icons/instagram.svg"},
    {"LINKEDIN", "LinkedIn", "assets/icons/linkedin.svg"}, {"YOUTUBE", "YouTube", "assets/icons/youtube.svg"},
    {"TWITTER", "Twitter / X", "assets/icons/x.svg"},
};

// Matches in any letter case, so "facebook" and "Facebook" both find FACEBOOK. The result points
// into the static table and must not be deleted; null means an unlisted platform, for which
// callers supply their own fallback.
const PlatformInfo *infoFor(const QString &platform)
{
    const QString key = platform.toUpper();
    for (const PlatformInfo &info : kPlatforms) {
        if (key == QLatin1String(info.key))
            return &info;
    }
    return nullptr;
}

// A filled round box behind its child, in a colour read at paint time (so it follows the mode).
class FilledBox : public QWidget {
public:
    FilledBox(ElidedText::ColorToken fill, qreal radius, QMargins padding, QWidget *parent = nullptr)
        : QWidget(parent), m_fill(fill), m_radius(radius)
    {
        // Installed here so that callers can add their child through layout(); the padding keeps
        // that child off the box's edge.
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(padding);
        row->setSpacing(0);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // m_fill is a function, called with this widget on each paint, rather than a stored
        // colour.
        paintRoundedBox(p, QRectF(rect()), {.fill = m_fill(this), .radius = m_radius});
    }

private:
    ElidedText::ColorToken m_fill;
    qreal m_radius;
};

// The card is a button named by the account and its platform, described by its status.
class AccountCardAccessible : public KitAccessibleWidget {
public:
    explicit AccountCardAccessible(AccountCard *card) : KitAccessibleWidget(card, QAccessible::Button) {}
    AccountCard *card() const { return static_cast<AccountCard *>(widget()); }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        // A disabled card does not offer the press action, in line with activate(), which ignores
        // calls while disabled.
        if (card()->isEnabled())
            names.prepend(pressAction());
        return names;
    }
    void runAction(const QString &name) override
    {
        if (name == pressAction()) {
            card()->activate();
            return;
        }
        // Other actions, such as setting the focus, are left to the base class.
        KitAccessibleWidget::runAction(name);
    }
};

QAccessibleInterface *accountCardFactory(const QString &className, QObject *object)
{
    // Qt asks the installed factories by class name, namespace included, so renaming or moving the
    // class means changing this string. Returning null lets Qt go on to other factories.
    if (className == QLatin1String("solmek::AccountCard")) {
        if (auto *card = qobject_cast<AccountCard *>(object))
            return new AccountCardAccessible(card);
    }
    return nullptr;
}

} // namespace

AccountCard::AccountCard(SMAccount account, std::function<void()> onTap, QWidget *parent)
    : CleanContainer(nullptr,
                     QMargins(YourActivityStyle::cardPadAcross, YourActivityStyle::cardPadDown,
                              YourActivityStyle::cardPadAcross, YourActivityStyle::cardPadDown),
                     YourActivityStyle::cardRadius, parent),
      m_account(std::move(account)),
      m_onTap(std::move(onTap))
{
    // A function-local static is initialised once, so the factory is installed with the first card
    // and not again for later ones. The comma expression supplies the value, as installFactory
    // returns nothing.
    static const bool installed = (QAccessible::installFactory(accountCardFactory), true);
    Q_UNUSED(installed);
    setObjectName(QStringLiteral("accountCard"));
    // title(), platformLabel() and statusText() read m_account, which the initialiser list has
    // already filled.
    setAccessibleName(title() + QStringLiteral(", ") + platformLabel());
    setAccessibleDescription(statusText());
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
    setChild(buildBody());
}

QString AccountCard::labelFor(const QString &platform)
{
    const PlatformInfo *info = infoFor(platform);
    // An unlisted platform is shown under the name it came with.
    return info ? QString::fromLatin1(info->label) : platform;
}

QString AccountCard::iconFor(const QString &platform)
{
    const PlatformInfo *info = infoFor(platform);
    // An unlisted platform gets the generic account icon, so the tile is not left blank.
    return info ? QString::fromLatin1(info->icon) : QStringLiteral("assets/icons/account.svg");
}

QString AccountCard::title() const
{
    // The display name comes first, then the username, then the raw platform name. The test is for
    // presence only, so an empty string that is present is still taken.
    if (m_account.displayName)
        return *m_account.displayName;
    if (m_account.username)
        return *m_account.username;
    return m_account.platform;
}

QString AccountCard::platformLabel() const { return labelFor(m_account.platform); }

QString AccountCard::statusText() const { return m_account.accountStatus.value_or(QStringLiteral("UNKNOWN")); }

bool AccountCard::isActive() const
{
    // Ignores letter case, so "active" counts as well; a missing status is not active, and
    // statusText() then reads UNKNOWN.
    return m_account.accountStatus && m_account.accountStatus->toUpper() == QLatin1String("ACTIVE");
}

QWidget *AccountCard::buildBody()
{
    const YourActivityStyle style = YourActivityStyle::forWidget(this);
    // Has no parent yet; the constructor passes it on to setChild() straight away.
    auto *body = new QWidget;
    auto *row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(AppTheme::space12);

    auto *tile = new FilledBox(&AppTheme::bgTertiary, YourActivityStyle::tileRadius, QMargins(), body);
    tile->setFixedSize(YourActivityStyle::tileSize, YourActivityStyle::tileSize);
    tile->layout()->addWidget(
        new AssetIcon(iconFor(m_account.platform), YourActivityStyle::tileIcon, &AppTheme::txtSecondary, tile));
    tile->layout()->setAlignment(Qt::AlignCenter);
    row->addWidget(tile, 0, Qt::AlignVCenter);

    auto *names = new QVBoxLayout;
    names->setSpacing(AppTheme::space2);
    // Equal stretches above and below keep the two text lines together in the middle of the row's
    // height.
    names->addStretch(1);
    auto *name = new ElidedText(title(), style.cardTitle, &AppTheme::txtPrimary, 1, body);
    name->setObjectName(QStringLiteral("accountCardName"));
    names->addWidget(name);
    auto *platform = new ElidedText(platformLabel(), style.cardPlatform, &AppTheme::txtTertiary, 1, body);
    platform->setObjectName(QStringLiteral("accountCardPlatform"));
    names->addWidget(platform);
    names->addStretch(1);
    row->addLayout(names, 1);

    // Picks which colour functions the pill uses. The choice stays for the card's life, while the
    // colours they return can still follow the theme.
    const bool active = isActive();
    auto *pill = new FilledBox(active ? &AppTheme::successBg : &AppTheme::bgSecondary, YourActivityStyle::pillRadius,
                               QMargins(YourActivityStyle::pillPadAcross, YourActivityStyle::pillPadDown,
                                        YourActivityStyle::pillPadAcross, YourActivityStyle::pillPadDown),
                               body);
    pill->setObjectName(QStringLiteral("accountCardPill"));
    m_pill = new ElidedText(statusText(), style.pill, active ? &AppTheme::successClr : &AppTheme::txtTertiary, 1, pill);
    m_pill->setObjectName(QStringLiteral("accountCardStatus"));
    pill->layout()->addWidget(m_pill);
    row->addWidget(pill, 0, Qt::AlignVCenter);
    return body;
}

void AccountCard::activate()
{
    // The one guard for all ways of activating the card: no callback or a disabled card means
    // nothing happens.
    if (!m_onTap || !isEnabled())
        return;
    // The action may take the card away with the grid; nothing of it is touched afterwards.
    auto action = m_onTap;
    action();
}

void AccountCard::paintEvent(QPaintEvent *event)
{
    CleanContainer::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    // Drawn over the card's own background; child widgets paint later and so stay on top of the
    // tint. Pressed uses 0.06, hover alone 0.03.
    if (m_hovered || m_tap.pressed())
        paintRoundedBox(p, box,
                        {.fill = AppTheme::subtleOverlay(m_tap.pressed() ? 0.06 : 0.03, this),
                         .radius = qreal(YourActivityStyle::cardRadius)});
    // Focus alone is not enough: the ring also needs m_tap to report that the focus came by
    // keyboard.
    if (hasFocus() && m_tap.keyboardFocus())
        AppTheme::paintFocusRing(p, box, YourActivityStyle::cardRadius, this);
}

void AccountCard::enterEvent(QEnterEvent *event)
{
    CleanContainer::enterEvent(event);
    m_hovered = true;
    update();
}

void AccountCard::leaveEvent(QEvent *event)
{
    CleanContainer::leaveEvent(event);
    m_hovered = false;
    // Cleared along with the hover flag, as both feed the overlay.
    m_tap.reset();
    update();
}

void AccountCard::mousePressEvent(QMouseEvent *event)
{
    if (!m_tap.mousePress(event, true))
        CleanContainer::mousePressEvent(event);
    update();
}

void AccountCard::mouseReleaseEvent(QMouseEvent *event)
{
    // The release can run the callback and with it delete this card. The guarded pointer is then
    // null and the update() below is skipped.
    QPointer<AccountCard> self(this);
    if (!m_tap.mouseRelease(event, true, [this] { activate(); }))
        CleanContainer::mouseReleaseEvent(event);
    if (self)
        update();
}

void AccountCard::keyPressEvent(QKeyEvent *event)
{
    // Nothing is done with the card after a key the tap has handled, since activate() may have
    // run. Unhandled keys go on to the base class.
    if (!m_tap.keyPress(event, true, [this] { activate(); }))
        CleanContainer::keyPressEvent(event);
}

void AccountCard::focusInEvent(QFocusEvent *event)
{
    // The tap learns of the focus event first, so the repaint requested below already sees whether
    // a ring is due.
    m_tap.focusIn(event);
    CleanContainer::focusInEvent(event);
    update();
}

void AccountCard::focusOutEvent(QFocusEvent *event)
{
    m_tap.focusOut();
    CleanContainer::focusOutEvent(event);
    update();
}

} // namespace solmek
