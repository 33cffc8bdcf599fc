/*
 * Shows the narrow home in one of two modes, fixed at construction by whether a conversation id
 * was given. Without one, the top bar sits above a card feed; with one, it holds a back button and
 * a title that folds out an info panel above the chat. The conversation's first line arrives later
 * from a detached coroutine and passes through applyFirstLine to refreshHeader, which rewrites the
 * header and panel texts. Widgets of the mode not in use stay null, so shared methods test them
 * first. Drags feed the velocity tracker and end in the same go as the buttons.
 */
#include "features/home/mobile_home_page.h"

#include "app/root_scope.h"
#include "features/chat/api.h"
#include "features/dashboard/api.h"
#include "features/home/home_card_feed.h"
#include "features/home/mobile_home_style.h"
#include "features/team/api.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "kit/painted_glyph.h"
#include "platform/router/url_router.h"
#include "platform/ui_host.h"
#include "services/auth/auth_service.h"
#include "services/chat/chat_service.h"
#include "services/chat/floating_composer_session.h"
#include "services/http/picture_loader.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/role_based_navigation.h"
#include "utils/run_detached.h"
#include "utils/widget_context.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace solmek {

namespace st = mobile_home_style;

namespace {

// Trimming comes first, since a leading space would make the first section empty: "  Ab Cd " gives
// "Ab". No name and a blank name both give an empty string, which the avatar replaces with
// "there".
QString firstWord(const std::optional<QString> &name)
{
    if (!name)
        return {};
    return name->trimmed().section(QLatin1Char(' '), 0, 0);
}

// The title row of conversation mode: the cut title and the chevron; a press opens the details.
class TitleButton : public KitButton {
public:
    // Checkable, so that the button itself carries the open state and its toggled signal drives
    // the panel.
    explicit TitleButton(QWidget *parent) : KitButton(parent)
    {
        setCheckable(true);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    // Replaces the base painting altogether: the text that refreshHeader sets on the button is not
    // drawn here, and the visible title is the ElidedText child laid over it.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        paintHoverOverlay(p);
    }
};

} // namespace

// ---- HomeProfileAvatar

HomeProfileAvatar::HomeProfileAvatar(bool showGreeting, QWidget *parent) : KitButton(parent), m_greeting(showGreeting)
{
    setFocusPolicy(Qt::StrongFocus);
    const std::optional<User> &user = AuthService::instance().currentUser();
    // Read once at construction; a later change of the user does not reach an avatar that already
    // exists.
    m_firstName = user ? firstWord(user->name) : QString();
    setAccessibleName(QStringLiteral("Profile"));
    setAccessibleDescription(
        m_greeting ? QStringLiteral("namaste, %1").arg(m_firstName.isEmpty() ? QStringLiteral("there") : m_firstName)
                   : QString());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    const QString avatar = user && user->avatar ? *user->avatar : QString();
    if (!avatar.isEmpty()) {
        PictureLoad *load = PictureLoader::shared()->load(QUrl(avatar), this);
        // With the avatar as context object, Qt drops the connection when the avatar is destroyed,
        // so a late picture cannot reach a dead widget. The load is deleted later because it is
        // still emitting the signal at this point.
        connect(load, &PictureLoad::loaded, this, [this, load](const QImage &image) {
            m_picture = image;
            load->deleteLater();
            update();
        });
        // A picture that fails keeps the glyph.
        connect(load, &PictureLoad::failed, load, &QObject::deleteLater);
    }
}

QSize HomeProfileAvatar::sizeHint() const
{
    // Must match the geometry in paintEvent. Without the greeting the width is 40 + 2 * 8 = 56;
    // with it, 10 for the gap and the wider of the two text lines are added.
    int width = st::avatar + 2 * st::avatarPaddingX;
    if (m_greeting) {
        const QFontMetrics small(st::greetingSmall().applyTo(font()));
        const QFontMetrics name(st::greetingName().applyTo(font()));
        const QString shown = m_firstName.isEmpty() ? QStringLiteral("there") : m_firstName;
        width +=
            st::greetingGap + qMax(small.horizontalAdvance(QStringLiteral("namaste,")), name.horizontalAdvance(shown));
    }
    return {width, st::avatar + 2 * st::avatarPaddingY};
}

void HomeProfileAvatar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The radius is half the hinted height, 40 / 2 + 4 = 24 of 48, which gives the overlay fully
    // round ends.
    paintHoverOverlay(p, st::avatar / 2.0 + st::avatarPaddingY);
    const QRectF circle(st::avatarPaddingX, st::avatarPaddingY, st::avatar, st::avatar);
    QPainterPath clip;
    clip.addEllipse(circle);
    if (!m_picture.isNull()) {
        p.save();
        p.setClipPath(clip);
        // The picture covers the circle without distortion: one of 200 x 100 is scaled to 80 x 40
        // and centred, so the clip cuts 20 px off each side.
        const QSize cover = m_picture.size().scaled(circle.size().toSize(), Qt::KeepAspectRatioByExpanding);
        QRectF target(QPointF(), cover);
        target.moveCenter(circle.center());
        p.drawImage(target, m_picture);
        p.restore();
    } else {
        LucideIcon::paint(p, circle.adjusted(st::avatarInset, st::avatarInset, -st::avatarInset, -st::avatarInset),
                          Glyph::user, st::avatar - 2 * st::avatarInset, AppTheme::txtSecondary(this));
    }
    // Drawn after the picture or glyph, so that the ring covers the edge of the clipped image.
    p.setPen(QPen(AppTheme::bdrLight(this), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(circle);
    if (!m_greeting)
        return;
    // The text starts at 8 + 40 + 10 = 58. With the hinted width of 66 plus the text, 8 px stay
    // free on the right.
    const qreal x = circle.right() + st::greetingGap;
    const QFont small = st::greetingSmall().applyTo(font());
    const QFont name = st::greetingName().applyTo(font());
    const qreal h1 = QFontMetricsF(small).height();
    const qreal h2 = QFontMetricsF(name).height();
    // Centres both lines as one block on the circle: with heights of 14 and 18 the block starts 16
    // px above the circle's centre.
    const qreal top = circle.center().y() - (h1 + h2) / 2;
    QColor greet = AppTheme::txtSecondary(this);
    // Multiplies the alpha instead of setting it, so a theme colour that is already translucent
    // keeps its share.
    greet.setAlphaF(greet.alphaF() * st::greetingAlpha);
    p.setFont(small);
    p.setPen(greet);
    p.drawText(QRectF(x, top, width() - x, h1), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("namaste,"));
    p.setFont(name);
    p.setPen(AppTheme::txtPrimary(this));
    p.drawText(QRectF(x, top + h1, width() - x, h2), Qt::AlignLeft | Qt::AlignVCenter,
               m_firstName.isEmpty() ? QStringLiteral("there") : m_firstName);
}

// ---- MobileHomePage

const QList<InteractionPreset> &MobileHomePage::homePresets()
{
    // Built on the first call and shared afterwards, which is why handing out a reference is fine
    // for the whole run of the program.
    static const QList<InteractionPreset> list = [] {
        auto preset = [](const char *id, const QString &text, char32_t glyph) {
            // The glyph goes through UCS-4 because a code point above U+FFFF needs two UTF-16
            // units in a QString.
            return InteractionPreset{QString::fromLatin1(id), text, text, QString::fromUcs4(&glyph, 1), {}};
        };
        return QList<InteractionPreset>{
            preset("social_media", QStringLiteral("What is happening on Social Media?"), Glyph::messageCircle),
            preset("team_review", QStringLiteral("What's my team doing?"), Glyph::users),
            preset("analytics_overview", QStringLiteral("Get me analytics from last week"), Glyph::chartLine),
            preset("supporters_overview", QStringLiteral("How is our supporter base doing?"), Glyph::heart),
        };
    }();
    return list;
}

// Counts elapsed time for the day and uses local time only for the text. A time 30 hours back
// gives 1 day and reads "Yesterday"; one 7 days back already shows its date.
QString MobileHomePage::relativeTime(const std::optional<QDateTime> &time, const QDateTime &now)
{
    if (!time || !time->isValid())
        return QStringLiteral("Unknown");
    // Whole days, rounded towards zero.
    const qint64 days = time->msecsTo(now) / (24LL * 3600 * 1000);
    const QDateTime local = time->toLocalTime();
    // Only the minutes are padded to two digits, so five past nine reads "9:05".
    const QString clock =
        QStringLiteral("%1:%2").arg(local.time().hour()).arg(local.time().minute(), 2, 10, QLatin1Char('0'));
    if (days == 0)
        return QStringLiteral("Today at ") + clock;
    if (days == 1)
        return QStringLiteral("Yesterday at ") + clock;
    if (days >= 2 && days <= 6)
        return QStringLiteral("%1 days ago").arg(days);
    // Times a day or more in the future land here too, since their day count is negative and fails
    // each test above.
    const QDate d = local.date();
    return QStringLiteral("%1/%2/%3").arg(d.day()).arg(d.month()).arg(d.year());
}

QString MobileHomePage::cutTitle(const QString &title)
{
    // The length counts UTF-16 units. A title of exactly 25 stays whole; one of 26 becomes 25
    // units and three dots, and so ends up longer than it was.
    if (title.size() <= st::titleCut)
        return title;
    return title.left(st::titleCut) + QStringLiteral("...");
}

QString MobileHomePage::backTarget(bool desktop, const std::optional<QString> &from)
{
    if (desktop)
        return QStringLiteral("/dashboard");
    // An empty optional is unequal to any string, so a page opened without an origin goes to
    // "/content".
    if (from == QStringLiteral("notifications"))
        return QStringLiteral("/notifications");
    return QStringLiteral("/content");
}

MobileHomePage::MobileHomePage(std::optional<QString> conversationId, std::optional<QString> from, bool isTeamMember,
                               QWidget *parent)
    : QWidget(parent),
      m_conversationId(std::move(conversationId)),
      m_from(std::move(from)),
      m_isTeamMember(isTeamMember),
      m_clock([] { return QDateTime::currentDateTime(); })
{
    setObjectName(QStringLiteral("mobileHomePage"));
    setAccessibleName(QStringLiteral("Home"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildTopBar());
    // The id is set in the initialiser list and decides the mode here as well as in buildTopBar;
    // the two must agree, or the panel would lack the button that opens it.
    if (m_conversationId) {
        column->addWidget(buildInfoPanel());
        ChatWidget::Inputs inputs;
        inputs.chatContext = ChatContext::conversation;
        inputs.conversationId = m_conversationId;
        inputs.hintText = QStringLiteral("Tell me what to do...");
        inputs.presets = homePresets();
        inputs.autofocus = false;
        m_chat = new ChatWidget(std::move(inputs), this);
        m_body = m_chat;
        m_chatService = new ChatService(this);
        // The title is read through a service of the page's own, apart from the chat widget. Until
        // it arrives the header shows the fallback title.
        loadConversation();
    } else {
        m_body = buildPlainBody();
    }
    // The body takes all the height left over, so it shrinks while the info panel unfolds above
    // it.
    column->addWidget(m_body, 1);
    refreshHeader();
}

MobileHomePage::~MobileHomePage() = default;

// The clock must be callable: refreshHeader calls it at once when the panel exists, and an empty
// std::function would throw.
void MobileHomePage::setClock(Clock clock)
{
    m_clock = std::move(clock);
    refreshHeader();
}

bool MobileHomePage::isDesktopLayout() const { return WidgetContext::isExpanded(this); }

QString MobileHomePage::title() const { return m_title.value_or(QStringLiteral("Chat")); }
QString MobileHomePage::headerTitle() const { return cutTitle(title()); }
QString MobileHomePage::sourceText() const
{
    return QStringLiteral("Source: ") + (m_title ? QStringLiteral("OTHERS") : QStringLiteral("Direct message"));
}
QString MobileHomePage::createdText() const
{
    return QStringLiteral("Created: ") + relativeTime(m_createdAt, m_clock());
}

// Fills the row by mode and adds the hub button last in both, which keeps it at the right end.
QWidget *MobileHomePage::buildTopBar()
{
    m_topBar = new QWidget(this);
    m_topBar->setFixedHeight(st::topBarHeight + (m_conversationId ? 0 : 0));
    auto *row = new QHBoxLayout(m_topBar);
    row->setContentsMargins(st::topBarPaddingX, st::topBarMarginTop, st::topBarPaddingX, 0);
    row->setSpacing(0);
    if (m_conversationId) {
        m_back = new GlyphButton(Glyph::arrowLeft, QStringLiteral("Back"), m_topBar);
        // The layout is looked up at the press, not now, so a window resized in the meantime still
        // gets the matching target.
        connect(m_back, &QAbstractButton::clicked, this, [this] { go(backTarget(isDesktopLayout(), m_from)); });
        row->addWidget(m_back);
        auto *titleButton = new TitleButton(m_topBar);
        m_titleButton = titleButton;
        auto *inner = new QHBoxLayout(titleButton);
        inner->setContentsMargins(8, 0, 8, 0);
        m_titleText = new ElidedText(QString(), st::title(), &AppTheme::txtPrimary, 1, titleButton);
        // Without this the label would take the press itself instead of leaving it to the button
        // beneath; the chevron needs the same.
        m_titleText->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_chevron = new PaintedGlyph(Glyph::chevronDown, st::chevron, &AppTheme::txtSecondary, titleButton);
        m_chevron->setFixedSize(st::chevron, st::chevron);
        m_chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
        inner->addWidget(m_titleText, 1);
        inner->addWidget(m_chevron);
        // The test stops the loop between button and page: toggleExpanded sets the checked state
        // as well, and that emits toggled again with a value that already matches.
        connect(titleButton, &QAbstractButton::toggled, this, [this](bool open) {
            if (open != m_isExpanded)
                toggleExpanded();
        });
        row->addWidget(titleButton, 1);
    } else {
        RootScope *scope = RoleBasedNavigation::rootScopeOf(this);
        Q_UNUSED(scope);
        const HomeContextBridge *bridge = HomeContextBridge::maybeOf(parentWidget());
        // A missing bridge, unknown memberships and an empty list all count as no team and show
        // the greeting. This is read once, through the parent given to the constructor.
        const bool noTeams = !bridge || !bridge->data().teamMemberships || bridge->data().teamMemberships->isEmpty();
        m_avatar = new HomeProfileAvatar(noTeams, m_topBar);
        connect(m_avatar, &QAbstractButton::clicked, this, [this] { go(QStringLiteral("/unified-home/profile")); });
        row->addWidget(m_avatar);
        // Together with the stretch after the pill this shares the free space equally on both
        // sides of it; without a pill the two simply push the hub button to the right.
        row->addStretch(1);
        if (m_isTeamMember) {
            m_pill = new TeamPill(
                [this] {
                    // Read at the press, so the modal gets the memberships of that moment; without
                    // any, the press does nothing.
                    const std::optional<SessionContext> &session = AuthService::instance().sessionContext();
                    if (!session || !session->teamMemberships || session->teamMemberships->isEmpty())
                        return;
                    showTeamSwitchModal(this, *session->teamMemberships);
                },
                true, false, m_topBar);
            row->addWidget(m_pill);
        }
        row->addStretch(1);
    }
    m_hub = new GlyphButton(Glyph::layoutGrid, QStringLiteral("Control Command Center"), m_topBar);
    m_hub->setToolTip(QStringLiteral("Control Command Center"));
    m_hub->setGlyphSize(st::hubIcon);
    connect(m_hub, &QAbstractButton::clicked, this, [this] { go(QStringLiteral("/unified-home/ccc")); });
    row->addWidget(m_hub);
    return m_topBar;
}

QWidget *MobileHomePage::buildInfoPanel()
{
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("conversationInfoPanel"));
    m_panel->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(m_panel);
    column->setContentsMargins(st::panelPadding, st::panelPadding, st::panelPadding, st::panelPadding);
    column->setSpacing(0);
    m_panelTitle = new ElidedText(QString(), st::panelTitle(), &AppTheme::txtPrimary, 0, m_panel);
    column->addWidget(m_panelTitle);
    column->addSpacing(st::panelTitleGap);
    m_panelSource = new ElidedText(QString(), st::panelRow(), &AppTheme::txtSecondary, 1, m_panel);
    column->addWidget(m_panelSource);
    column->addSpacing(st::panelRowGap);
    m_panelCreated = new ElidedText(QString(), st::panelRow(), &AppTheme::txtSecondary, 1, m_panel);
    column->addWidget(m_panelCreated);
    // Starts folded: hidden and of no height, the state the animation leaves at its value 0.
    m_panel->setMaximumHeight(0);
    m_panel->hide();
    m_expand = new QVariantAnimation(this);
    m_expand->setDuration(st::expandMs);
    m_expand->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_expand, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        const qreal t = v.toReal();
        // The height follows the panel's current size hint, so a hint of 120 gives 60 at the
        // halfway value. At 0 the panel is hidden as well, so that it takes no part in the layout.
        m_panel->setMaximumHeight(qRound(t * m_panel->sizeHint().height()));
        m_panel->setVisible(t > 0);
    });
    return m_panel;
}

QWidget *MobileHomePage::buildPlainBody()
{
    m_feed = new HomeCardFeed(
        homePresets(), [this] { return isDesktopLayout(); }, this);
    return m_feed;
}

// Flips the flag first and brings the button in line afterwards. After a click the button is
// already right; after a call from elsewhere setChecked emits toggled, whose handler then finds
// nothing to do.
void MobileHomePage::toggleExpanded()
{
    m_isExpanded = !m_isExpanded;
    if (m_titleButton && m_titleButton->isChecked() != m_isExpanded)
        m_titleButton->setChecked(m_isExpanded);
    if (m_chevron)
        m_chevron->setGlyph(m_isExpanded ? Glyph::chevronUp : Glyph::chevronDown);
    if (m_expand) {
        // The animation is reused for both directions, so a running one is stopped before its end
        // values are swapped.
        m_expand->stop();
        m_expand->setStartValue(m_isExpanded ? 0.0 : 1.0);
        m_expand->setEndValue(m_isExpanded ? 1.0 : 0.0);
        m_expand->start();
    }
}

// The one place that writes the header texts; call it after any change of title, creation time or
// clock. The button gets the cut title, the panel the full one.
void MobileHomePage::refreshHeader()
{
    if (m_titleText)
        m_titleText->setText(headerTitle());
    if (m_titleButton) {
        m_titleButton->setText(headerTitle());
        m_titleButton->setAccessibleName(headerTitle());
        m_titleButton->setAccessibleDescription(QStringLiteral("Conversation details"));
    }
    if (m_panelTitle)
        m_panelTitle->setText(title());
    if (m_panelSource)
        m_panelSource->setText(sourceText());
    if (m_panelCreated)
        m_panelCreated->setText(createdText());
}

void MobileHomePage::applyFirstLine(const QString &conversationId, const QString &firstLine)
{
    // A page can only show its own conversation's title.
    if (conversationId != m_conversationId)
        return;
    m_title = firstLine;
    m_createdAt = m_clock();
    refreshHeader();
}

// The coroutine outlives this call, so the lambda captures nothing and takes its values as
// parameters, which are copied into the coroutine's frame. Captures would die with the lambda when
// this method returns.
void MobileHomePage::loadConversation()
{
    QPointer<MobileHomePage> self(this);
    const QString id = *m_conversationId;
    auto task = [](QPointer<MobileHomePage> self, QPointer<ChatService> service, QString id) -> QCoro::Task<void> {
        co_await service->initializeConversation(id);
        // Page or service may have been destroyed during the wait, so both are checked before use.
        // An empty conversation leaves the fallback title in place.
        if (!self || !service || service->messages().isEmpty())
            co_return;
        const QString content = service->messages().first().content;
        // Only the text before the first line break becomes the title; a message without a break
        // is taken whole.
        self->applyFirstLine(id, content.section(QLatin1Char('\n'), 0, 0));
    };
    runDetached(task(self, m_chatService, id), this, QStringLiteral("MobileHomePage"));
}

// Prefers the router found from this widget and falls back to the host; with neither, the call
// does nothing.
void MobileHomePage::go(const QString &location)
{
    if (UrlRouter *router = UrlRouter::of(this))
        router->go(location);
    else if (UiHost *host = UiHost::instance())
        host->go(location);
}

void MobileHomePage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), AppTheme::bg(this));
    if (!m_conversationId)
        return;
    QColor line = AppTheme::bdrLight(this);
    line.setAlphaF(line.alphaF() * st::borderAlpha);
    // QRect::bottom is one less than top plus height, hence the + 1: a bar 56 high at y 0 has its
    // bottom at 55, and the line fills 55.5 to 56.
    p.fillRect(QRectF(0, m_topBar->geometry().bottom() + 1 - st::topBarBorder, width(), st::topBarBorder), line);
    if (m_panel && m_panel->isVisible()) {
        p.fillRect(m_panel->geometry(), AppTheme::bgCard(this));
        p.fillRect(QRectF(0, m_panel->geometry().bottom() + 1 - st::topBarBorder, width(), st::topBarBorder), line);
    }
}

// The reset comes first on every press, so samples of an earlier drag cannot leak into this one.
// Only a left press outside the desktop layout starts a drag.
void MobileHomePage::mousePressEvent(QMouseEvent *event)
{
    m_tracker.reset();
    m_dragging = !isDesktopLayout() && event->button() == Qt::LeftButton;
    if (m_dragging)
        m_tracker.add(qint64(event->timestamp()), event->position().x());
    QWidget::mousePressEvent(event);
}

void MobileHomePage::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        m_tracker.add(qint64(event->timestamp()), event->position().x());
    QWidget::mouseMoveEvent(event);
}

void MobileHomePage::mouseReleaseEvent(QMouseEvent *event)
{
    // The window may have grown to the desktop layout during the drag, so the layout is asked
    // again and such a drag is dropped.
    if (!m_dragging || isDesktopLayout()) {
        m_dragging = false;
        return QWidget::mouseReleaseEvent(event);
    }
    m_dragging = false;
    // The release counts as a sample, which lets a pause cancel the swipe: with the last move at
    // 300 ms and the release at 500 ms on the same x, only these two remain and the velocity is 0.
    m_tracker.add(qint64(event->timestamp()), event->position().x());
    switch (homeSwipeFor(m_tracker.velocity())) {
    case HomeSwipe::profile: go(QStringLiteral("/unified-home/profile")); break;
    case HomeSwipe::hub: go(QStringLiteral("/unified-home/ccc")); break;
    case HomeSwipe::none: break;
    }
}

} // namespace solmek
