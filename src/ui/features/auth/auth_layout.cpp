/*
 * Builds the whole page in the constructor: background, top bar, then a scroll area whose body
 * holds logo, card and footers in one column. After that it reacts to events. A resize of the page
 * and a layout request of the body both lead to updateTopGap, which fits the space above the logo
 * to the window, while presses on empty ground lead to dismissKeyboard. A theme change renders the
 * logo again and repaints.
 */
#include "features/auth/auth_layout.h"

#include "config/brand_config.h"
#include "features/auth/auth_layout_background.h"
#include "features/auth/auth_layout_label.h"
#include "features/auth/auth_layout_style.h"
#include "features/auth/auth_layout_svg.h"
#include "features/auth/brand_footer.h"
#include "kit/elegant_surface_shadow.h"
#include "shell/help_action.h"
#include "shell/page_top_bar.h"
#include "shell/theme_toggle_action.h"
#include "theme/app_theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace solmek {

namespace {

constexpr qreal kTopGapFraction = 0.08;
constexpr int kLogoGap = 40;
constexpr int kFooterGap = 24;
constexpr int kBrandFooterGap = 40;
constexpr int kBottomGap = 16;
constexpr int kTitleGap = 8;
constexpr int kSubtitleGap = 24;

TextStyle titleStyle() { return AuthLayoutStyle::forWidget().title; }
TextStyle subtitleStyle() { return AuthLayoutStyle::forWidget().subtitle; }

// The card: the theme's clean card decoration, with room around it for the shadow.
class AuthCard : public QWidget {
public:
    explicit AuthCard(QWidget *parent) : QWidget(parent)
    {
        // paintEvent reads the decoration afresh each time, so a repaint is enough to take on the
        // new theme.
        connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] { update(); });
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The shadows live in the kit's surface shadow under the card.
        BoxDecoration decoration = AppTheme::cleanCardDecorationThemed(this);
        decoration.shadows.clear();
        AppTheme::paintDecoration(p, QRectF(rect()), decoration);
    }
};

} // namespace

AuthLayout::AuthLayout(Options options, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("authLayout"));
    m_background = new AuthLayoutBackground(this);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    PageTopBar::Options barOptions;
    barOptions.showBack = options.showBack;
    barOptions.fallbackRoute = QStringLiteral("/login");
    QList<QWidget *> actions = {new ThemeToggleAction()};
    if (options.helpAction)
        actions.append(new HelpAction(options.helpAction));
    m_topBar = new PageTopBar(barOptions, actions, nullptr, this);
    outer->addWidget(m_topBar);

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Neither the scroll area nor its viewport may fill itself, or it would cover the background
    // widget lying beneath.
    m_scroll->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    outer->addWidget(m_scroll, 1);

    QWidget *body = buildBody(options);
    m_scroll->setWidget(body);
    body->setAutoFillBackground(false); // setWidget turns it on; the background shows through
    // The filters go on after setWidget, as eventFilter compares what it watches with
    // m_scroll->widget(). The viewport gets the presses below or beside the body, the body those
    // between its children.
    m_scroll->viewport()->installEventFilter(this);
    body->installEventFilter(this);
    m_background->lower();

    // By now the form and the footer have been placed under this widget; setTabOrder needs its two
    // widgets in the same window.
    orderTabs(options.child, options.footer);

    refreshLogo();
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] {
        refreshLogo();
        update();
    });
}

// The column: the logo, the card, the footers, centred in a row of its own.
QWidget *AuthLayout::buildBody(const Options &options)
{
    auto *body = new QWidget;
    body->setAutoFillBackground(false);
    auto *bodyRow = new QHBoxLayout(body);
    bodyRow->setContentsMargins(kSidePadding, 0, kSidePadding, 0);
    bodyRow->addStretch(1);
    m_column = new QWidget(body);
    // The padding is the row's margin, so it comes off the limit: 440 - 2 * 24 leaves 392 px for
    // the column itself.
    m_column->setMaximumWidth(kMaxColumnWidth - 2 * kSidePadding);
    m_column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // With a stretch of 1000 against 1 on either side the column takes nearly all the width until
    // it reaches its maximum; beyond that the two side stretches share the rest and centre it.
    bodyRow->addWidget(m_column, 1000);
    bodyRow->addStretch(1);

    auto *column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // A widget rather than a spacing, so that updateTopGap can change its height later.
    m_topGap = new QWidget(m_column);
    column->addWidget(m_topGap);
    m_logo = new QLabel(m_column);
    m_logo->setFixedSize(kLogoSize, kLogoSize);
    m_logo->setAccessibleName(BrandConfig::isInitialized() ? BrandConfig::appName() : QStringLiteral("Logo"));
    column->addWidget(m_logo, 0, Qt::AlignHCenter);
    column->addSpacing(kLogoGap);

    buildCard(options);
    column->addWidget(m_card);

    if (options.footer) {
        column->addSpacing(kFooterGap);
        column->addWidget(options.footer);
    }
    column->addSpacing(kBrandFooterGap);
    m_brandFooter = new BrandFooter(m_column);
    column->addWidget(m_brandFooter, 0, Qt::AlignHCenter);
    column->addSpacing(kBottomGap);
    // Takes the height left over in a tall window, so the column's content stays at the top.
    column->addStretch(1);
    return body;
}

// The card: the title, the subtitle and the page's form.
void AuthLayout::buildCard(const Options &options)
{
    m_card = new AuthCard(m_column);
    m_card->setObjectName(QStringLiteral("authCard"));
    auto *cardColumn = new QVBoxLayout(m_card);
    cardColumn->setContentsMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding);
    QWidget *card = m_card;
    // The shadow asks for its list through the lambda, which captures the card pointer alone and
    // not this layout. The corner radius, by contrast, is read once here.
    new ElegantSurfaceShadow(
        m_card, [card] { return AppTheme::cleanCardDecorationThemed(card).shadows; },
        AppTheme::cleanCardDecorationThemed(m_card).radiusTopLeft);
    cardColumn->setSpacing(0);
    m_title = new AuthLayoutLabel(options.title, titleStyle(), &AppTheme::txtPrimary, 1.0, m_card);
    m_title->setAlignment(Qt::AlignHCenter);
    m_title->setWordWrap(true);
    m_title->setAccessibleName(options.title);
    cardColumn->addWidget(m_title);
    cardColumn->addSpacing(kTitleGap);
    m_subtitle = new AuthLayoutLabel(options.subtitle, subtitleStyle(), &AppTheme::txtSecondary, 1.0, m_card);
    m_subtitle->setAlignment(Qt::AlignHCenter);
    m_subtitle->setWordWrap(true);
    cardColumn->addWidget(m_subtitle);
    cardColumn->addSpacing(kSubtitleGap);
    if (options.child)
        cardColumn->addWidget(options.child);
}

// Tab runs top to bottom: the bar's actions, the form, the footer.
void AuthLayout::orderTabs(QWidget *child, QWidget *footer)
{
    // findChildren walks depth first in child order, so within each part Tab follows the order in
    // which widgets were added to their parents, not their position on screen. Widgets created
    // after the constructor are not in this chain.
    QList<QWidget *> chain;
    for (QWidget *w : {static_cast<QWidget *>(m_topBar), child, footer}) {
        if (!w)
            continue;
        if (w->focusPolicy() & Qt::TabFocus)
            chain.append(w);
        for (QWidget *c : w->findChildren<QWidget *>()) {
            // A child with a focus proxy is left out, since focus given to it goes on to the
            // proxy.
            if ((c->focusPolicy() & Qt::TabFocus) && !c->focusProxy())
                chain.append(c);
        }
    }
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void AuthLayout::setTitle(const QString &title)
{
    m_title->setText(title);
    m_title->setAccessibleName(title);
}

void AuthLayout::setSubtitle(const QString &subtitle) { m_subtitle->setText(subtitle); }
QString AuthLayout::title() const { return m_title->text(); }
QString AuthLayout::subtitle() const { return m_subtitle->text(); }

void AuthLayout::refreshLogo()
{
    // The tint and the device pixel ratio are fixed in the pixmap when it is rendered, which is
    // why a theme change has to come back here.
    const QString asset = BrandConfig::isInitialized() ? BrandConfig::asset(QStringLiteral("splash_logo.png"))
                                                       : QStringLiteral("assets/solmek/splash_logo.png");
    m_logo->setPixmap(
        AuthLayoutSvg::render(asset, QSize(kLogoSize, kLogoSize), AppTheme::txtPrimary(this), devicePixelRatioF()));
}

void AuthLayout::updateTopGap()
{
    // 8 % of the height, but the gap gives way (down to none) before the page has to scroll: on a
    // 900 px screen the sign-in page with an error showing still fits its window.
    QWidget *body = m_scroll->widget();
    // maximumViewportSize is the viewport without scroll bars, so a bar that appears or goes does
    // not alter the measure and set off another change.
    const int width = m_scroll->maximumViewportSize().width();
    const int needed = body->hasHeightForWidth() ? body->heightForWidth(width) : body->sizeHint().height();
    // The present gap is part of the needed height; taking it out makes the result independent of
    // the gap set last time.
    const int rest = needed - m_topGap->minimumHeight();
    const int room = m_scroll->maximumViewportSize().height() - rest;
    // At a height of 900 the cap is 72. With a viewport of 850, a rest of 700 leaves room for 150
    // and gives 72, a rest of 800 gives 50, and a rest of 870 leaves -20 and gives 0, after which
    // the page scrolls.
    const int gap = std::clamp(room, 0, int(qRound(height() * kTopGapFraction)));
    // A new height causes another layout request, which returns here through eventFilter; an
    // unchanged gap ends that round. The maximum is compared too because a fresh widget has
    // minimum 0 but no fixed height, so a first gap of 0 must still be set.
    if (gap != m_topGap->minimumHeight() || gap != m_topGap->maximumHeight())
        m_topGap->setFixedHeight(gap);
}

void AuthLayout::dismissKeyboard()
{
    // Focus held outside this page, elsewhere in the same window, is left alone.
    if (QWidget *focused = window()->focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
}

void AuthLayout::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The background is in no layout, so it has to be sized by hand to stay under the whole page.
    m_background->setGeometry(rect());
    updateTopGap();
}

void AuthLayout::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), AppTheme::bg(this));
}

void AuthLayout::mousePressEvent(QMouseEvent *event)
{
    dismissKeyboard();
    QWidget::mousePressEvent(event);
}

bool AuthLayout::eventFilter(QObject *watched, QEvent *event)
{
    // A press that no control took lands on the body or the viewport.
    if (event->type() == QEvent::MouseButtonPress && (watched == m_scroll->viewport() || watched == m_scroll->widget()))
        dismissKeyboard();
    // The page grew or shrank (an error box came or went): the top gap takes up the difference.
    if (event->type() == QEvent::LayoutRequest && watched == m_scroll->widget())
        updateTopGap();
    // Presses and layout requests are only observed here and still go on to the widget they were
    // meant for.
    return QWidget::eventFilter(watched, event);
}

} // namespace solmek
