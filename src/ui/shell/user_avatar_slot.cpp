/*
 * Draws the signed-in user's avatar button and builds the popover that leads to signing out. The
 * slot keeps no copy of the user: painting, tooltip and popover ask the auth service through
 * currentUser() and pass the answer through the static resolve functions. A click runs
 * openPopover(), which gives the popover a name, an e-mail and a callback; its sign-out row closes
 * it and then calls back into signOut(), a coroutine that asks about unsaved changes, ends the
 * session and opens the login page. The slot may be destroyed between those steps, so the
 * callbacks hold it through QPointer.
 */
#include "shell/user_avatar_slot.h"

#include "app/root_scope.h"
#include "app/service_locator.h"
#include "kit/box_painter.h"
#include "kit/elegant_surface_label.h"
#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/auth/auth_service.h"
#include "shell/right_tooltip.h"
#include "theme/app_fonts.h"
#include "theme/styles/shell_style.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"
#include "utils/string_extension.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace {

// Circle and padding fix the button's size: 32 + 2 * 6 gives a 44 px square.
constexpr int kCircle = 32;
constexpr int kPad = 6;
constexpr qreal kRadius = 6;
constexpr qreal kCardRadius = 8;
constexpr int kCardPad = 20;
constexpr int kEmailGap = 4;
constexpr int kRowPadY = 12;
constexpr int kSignOutIcon = 18;

// The popover's "Sign out" row: glyph and text in the danger red; the whole row takes the click.
class SignOutRow : public KitButton {
public:
    explicit SignOutRow(QWidget *parent = nullptr) : KitButton(parent)
    {
        setObjectName(QStringLiteral("signOutButton"));
        setText(QStringLiteral("Sign out"));
        setAccessibleName(text());
    }
    // Uses the same paddings, icon size and gap as paintEvent(); change both together or the text
    // no longer fits its row.
    QSize sizeHint() const override
    {
        const QFontMetrics fm(ShellStyle::forWidget(this).popoverAction.font());
        return {2 * kCardPad + kSignOutIcon + AppTheme::space12 + fm.horizontalAdvance(text()),
                2 * kRowPadY + std::max(kSignOutIcon, fm.height())};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ShellStyle style = ShellStyle::forWidget(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintHoverOverlay(p, 0);
        LucideIcon::paint(p, QRectF(kCardPad, 0, kSignOutIcon, height()), Glyph::logOut, kSignOutIcon, style.danger);
        p.setFont(style.popoverAction.font());
        p.setPen(style.danger);
        const qreal x = kCardPad + kSignOutIcon + AppTheme::space12;
        // The width gives up the left offset and one more padding, so the text keeps the same
        // distance from the right edge as the icon from the left.
        p.drawText(QRectF(x, 0, width() - x - kCardPad, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, QRectF(rect()), kRadius, this);
    }
};

// The visible card is smaller than this widget: each side gives up the shadow's reach so that the
// shadow is not cut off at the widget's edge. The popover's layout margins and layoutContent()
// allow for the same reach.
class PopoverCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int reach = AppTheme::shadowReach(AppTheme::shadowThemedMd(this));
        BoxDecoration decoration = AppTheme::cleanCardDecorationThemed(this, AppTheme::bgCard(this), std::nullopt,
                                                                       kCardRadius, AppTheme::shadowThemedMd(this));
        AppTheme::paintDecoration(p, QRectF(rect()).adjusted(reach, reach, -reach, -reach), decoration);
    }
};

class PopoverDivider : public QWidget {
public:
    explicit PopoverDivider(QWidget *parent = nullptr) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), ShellStyle::forWidget(this).popoverDivider);
    }
};

std::optional<User> currentUser() { return ServiceLocator::instance().authService().currentUser(); }

} // namespace

UserAvatarSlot::UserAvatarSlot(QWidget *parent) : KitButton(parent)
{
    setObjectName(QStringLiteral("userAvatarSlot"));
    setFixedSize(sizeHint());
    connect(this, &QAbstractButton::clicked, this, [this] { openPopover(); });
    refresh();
}

QSize UserAvatarSlot::sizeHint() const { return {kCircle + 2 * kPad, kCircle + 2 * kPad}; }

QString UserAvatarSlot::resolveDisplayName(const std::optional<User> &user)
{
    if (!user)
        return QStringLiteral("Account");
    // A name made of blanks is trimmed to nothing and counts as missing, so the e-mail is tried
    // next.
    const QString name = user->name.value_or(QString()).trimmed();
    if (!name.isEmpty())
        return name;
    if (!user->email.isEmpty())
        return user->email;
    return QStringLiteral("Account");
}

QString UserAvatarSlot::resolveInitials(const std::optional<User> &user)
{
    if (!user)
        return QStringLiteral("?");
    const QString name = user->name.value_or(QString()).trimmed();
    if (!name.isEmpty()) {
        // Split at runs of ASCII blanks by hand: a pattern would load the regular-expression
        // engine into every signed-in start.
        QStringList words;
        // Start of the word being read, or -1 while between words.
        qsizetype wordStart = -1;
        // Runs one step past the end, where a blank is assumed, so that the last word is closed as
        // well. "Ada Lovelace" has 12 characters: index 3 closes "Ada", index 12 closes
        // "Lovelace".
        for (qsizetype i = 0; i <= name.size(); ++i) {
            const char16_t c = i < name.size() ? name[i].unicode() : u' ';
            // The range from tab to carriage return also covers line feed, vertical tab and form
            // feed.
            const bool blank = c == u' ' || (c >= u'\t' && c <= u'\r');
            if (!blank && wordStart < 0)
                wordStart = i;
            else if (blank && wordStart >= 0) {
                words.append(name.mid(wordStart, i - wordStart));
                wordStart = -1;
            }
        }
        // The trimmed name is not empty, so there is at least one word and first() is valid.
        // Middle words are skipped: "Ana Maria Silva" gives "AS".
        const QString initials = words.size() == 1 ? StringExtension::firstGrapheme(words.first())
                                                   : StringExtension::firstGrapheme(words.first()) +
                                                         StringExtension::firstGrapheme(words.last());
        return initials.toUpper();
    }
    if (!user->email.isEmpty())
        return StringExtension::firstGrapheme(user->email).toUpper();
    return QStringLiteral("?");
}

QString UserAvatarSlot::resolveEmail(const std::optional<User> &user) { return user ? user->email : QString(); }

// Updates what is stored outside paintEvent(), the accessible name and the tooltip; the initials
// are worked out again by the repaint requested here.
void UserAvatarSlot::refresh()
{
    const QString name = resolveDisplayName(currentUser());
    setAccessibleName(name);
    RightTooltip::attach(this, name);
    update();
}

void UserAvatarSlot::showEvent(QShowEvent *event)
{
    KitButton::showEvent(event);
    refresh(); // the user may have changed while the rail was away
}

void UserAvatarSlot::paintEvent(QPaintEvent *)
{
    const ShellStyle style = ShellStyle::forWidget(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    // Painted before the circle, so the hover box lies behind it and fills the whole button.
    if (isHovered())
        paintRoundedBox(p, r, {.fill = AppTheme::bgCard(this), .radius = kRadius});
    const QRectF circle(kPad, kPad, kCircle, kCircle);
    p.setPen(Qt::NoPen);
    p.setBrush(AppTheme::avatarBg(this));
    p.drawEllipse(circle);
    p.setFont(style.avatarInitials.font());
    p.setPen(AppTheme::avatarFg(this));
    p.drawText(circle, Qt::AlignCenter, resolveInitials(currentUser()));
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, r, kRadius, this);
}

// Name and e-mail are taken once, at opening; a popover already open does not follow a later
// change of user.
OverlayEntry *UserAvatarSlot::openPopover()
{
    OverlayHost *host = OverlayHost::of(this);
    if (!host)
        return nullptr;
    const std::optional<User> user = currentUser();
    // The popover's callback can run after the slot is gone; the guard then turns it into a no-op.
    QPointer<UserAvatarSlot> self(this);
    auto *popover = new UserAvatarPopover(resolveDisplayName(user), resolveEmail(user), [self] {
        if (self)
            runDetached(self->signOut(), self, QStringLiteral("UserAvatarSlot"));
    });
    host->push(popover);
    return popover;
}

// Runs in up to two waits, the question about unsaved changes and the sign-out itself. Members may
// be touched after a wait only once the guard has been checked, because the slot can be deleted
// meanwhile.
QCoro::Task<void> UserAvatarSlot::signOut()
{
    QPointer<UserAvatarSlot> self(this);
    // Unsaved edits in the artifact panel are asked about before the session ends.
    if (RootScope *root = RoleBasedNavigation::rootScopeOf(this)) {
        auto ask = root->artifactPanel().confirmLeavingUnsavedChanges();
        const bool mayLeave = co_await std::move(ask);
        // Ends here when the user chose to stay or the slot was destroyed during the question; the
        // session is then left as it was.
        if (!self || !mayLeave)
            co_return;
    }
    // A failure derived from std::exception is logged and goes no further, so control still
    // reaches the navigation below.
    try {
        auto task = ServiceLocator::instance().authService().signOut(QStringLiteral("user_initiated_rail_menu"));
        co_await std::move(task);
    } catch (const std::exception &e) {
        qDebug().noquote() << QStringLiteral("[UserAvatarSlot] signOut failed: ") + QString::fromUtf8(e.what());
    }
    if (self)
        RoleBasedNavigation::go(self, QStringLiteral("/login"));
}

UserAvatarPopover::UserAvatarPopover(const QString &name, const QString &email, std::function<void()> onSignOut,
                                     QWidget *parent)
    : OverlayEntry(parent)
{
    setObjectName(QStringLiteral("userAvatarPopover"));
    const ShellStyle style = ShellStyle::forWidget(this);
    setBarrierColor(style.popoverBarrier);
    setBarrierDismissible(true);

    auto *card = new PopoverCard;
    card->setAccessibleName(QStringLiteral("Account"));
    // Layout margins equal to the shadow's reach keep the contents inside the painted card instead
    // of over its shadow.
    const int reach = AppTheme::shadowReach(AppTheme::shadowThemedMd(card));
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(reach, reach, reach, reach);
    column->setSpacing(0);
    auto *who = new QWidget(card);
    auto *whoColumn = new QVBoxLayout(who);
    whoColumn->setContentsMargins(kCardPad, kCardPad, kCardPad, kCardPad);
    whoColumn->setSpacing(kEmailGap);
    auto *nameText = new ElegantSurfaceLabel(name, style.popoverName, &AppTheme::txtPrimary, who);
    nameText->setObjectName(QStringLiteral("popoverName"));
    nameText->setWordWrap(true);
    whoColumn->addWidget(nameText);
    // A user without an e-mail gets no label at all, which also avoids an empty line and its
    // spacing.
    if (!email.isEmpty()) {
        auto *emailText = new ElegantSurfaceLabel(email, style.popoverEmail, &AppTheme::txtSecondary, who);
        emailText->setObjectName(QStringLiteral("popoverEmail"));
        emailText->setWordWrap(true);
        whoColumn->addWidget(emailText);
    }
    column->addWidget(who);
    column->addWidget(new PopoverDivider(card));
    auto *signOut = new SignOutRow(card);
    // Set before setContent(), because layoutContent() uses this pointer as soon as there is
    // content.
    m_signOut = signOut;
    QPointer<UserAvatarPopover> guard(this);
    // The popover is told to finish before the callback starts, so the sign-out's question about
    // unsaved changes comes after it was dismissed. Both the guard and an empty callback are
    // checked.
    connect(signOut, &QAbstractButton::clicked, this, [guard, onSignOut] {
        if (guard)
            guard->finish();
        if (onSignOut)
            onSignOut();
    });
    column->addWidget(signOut);
    setContent(card);
}

// Places the card by its visible edges. The widget is larger than the card by the shadow's reach
// on each side, so that reach is added to the size limit and taken out of the position.
void UserAvatarPopover::layoutContent()
{
    QWidget *card = content();
    if (!card)
        return;
    const int reach = AppTheme::shadowReach(AppTheme::shadowThemedMd(card));
    const QSize hint = card->sizeHint();
    const int w = std::min(hint.width(), maxWidth + 2 * reach);
    // Name and e-mail wrap, so a card narrowed to the limit needs more height than its size hint
    // says.
    const int h = card->hasHeightForWidth() ? card->heightForWidth(w) : hint.height();
    // With a reach of 10, a height of 200 and a window 800 high, the widget runs from 586 to 786
    // and the visible card ends at 776, which is 24 above the window's bottom.
    card->setGeometry(leftInset - reach, height() - bottomInset - h + reach, w, h);
    // Focus is given on the first layout; later ones, after a resize for instance, find a focus
    // widget in the card and leave it alone.
    if (!card->focusWidget())
        m_signOut->setFocus(Qt::OtherFocusReason);
}

} // namespace solmek
