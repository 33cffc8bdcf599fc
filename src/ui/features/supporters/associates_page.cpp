/*
 * Shows a skeleton for a short pause, then a two-tab selector with the chosen tab's widget below
 * it. The skeleton and the content are built once and swapped by visibility, while the tab widget
 * is deleted and built anew on each switch and after each pause. loadInitialData() starts the
 * pause, and its tick clears m_loading and calls rebuild(), which reaches showSelectedTab().
 * Clicks go through select(), which does nothing during the pause. A pull on the Bot tab runs the
 * whole cycle again with the same tab selected.
 */
#include "features/supporters/associates_page.h"

#include "features/supporters/associates_style.h"
#include "features/supporters/bot_tab.h"
#include "features/supporters/supporters_tab.h"
#include "kit/kit_button.h"
#include "kit/selectable_button_accessible.h"
#include "kit/shimmer_loader.h"
#include "kit/svg_asset.h"
#include "platform/poll_clock.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace {

// One tab of the selector: its icon and label, white on the accent when selected, else in the
// primary text colour on nothing.
class AssociatesTabButton : public KitButton {
public:
    AssociatesTabButton(const QString &iconStem, const QString &label, bool selected, QWidget *parent)
        : KitButton(parent), m_icon(QStringLiteral("assets/icons/") + iconStem + QStringLiteral(".svg"))
    {
        SelectableButtonAccessible::mark(this, QAccessible::PageTab);
        setText(label);
        setObjectName(QStringLiteral("associatesTab"));
        setFixedHeight(AssociatesStyle::tabHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setSelected(selected);
    }

    // The flag drives the painting and the accessible state is held separately, so both are set
    // here together; update() then repaints the button.
    void setSelected(bool selected)
    {
        m_selected = selected;
        SelectableButtonAccessible::setSelected(this, selected);
        update();
    }
    bool isSelected() const { return m_selected; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AssociatesStyle style = AssociatesStyle::forWidget(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box(rect());
        if (m_selected) {
            p.setPen(Qt::NoPen);
            p.setBrush(AssociatesStyle::accent());
            p.drawRoundedRect(box, AssociatesStyle::tabRadius, AssociatesStyle::tabRadius);
        } else {
            paintHoverOverlay(p, AssociatesStyle::tabRadius);
        }
        const QColor ink = m_selected ? AppTheme::onAccent() : AppTheme::txtPrimary(this);
        const QFont font = style.tab.font();
        const int textWidth = QFontMetrics(font).horizontalAdvance(text());
        const int icon = AssociatesStyle::tabIcon;
        // Centres icon, gap and label as one group. With a width of 200, an icon of 20, a gap of 8
        // and a text of 52, the group is 80 wide and starts at 60.
        const qreal left = (width() - (icon + AppTheme::space8 + textWidth)) / 2.0;
        SvgAsset::paint(p, QRectF(left, (height() - icon) / 2.0, icon, icon), m_icon, ink);
        p.setFont(font);
        p.setPen(ink);
        // One pixel is added because the measured width is rounded to a whole number.
        p.drawText(QRectF(left + icon + AppTheme::space8, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   text());
        // The ring is drawn last, over the fill, and inset by a pixel to stay within the button.
        if (showsFocusRing())
            AppTheme::paintFocusRing(p, box.adjusted(1, 1, -1, -1), AssociatesStyle::tabRadius, this);
    }

private:
    QString m_icon;
    bool m_selected = false;
};

// The bordered bar that holds the two tabs.
class TabBar : public QWidget {
public:
    explicit TabBar(QWidget *parent = nullptr) : QWidget(parent) { setObjectName(QStringLiteral("associatesTabs")); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(AppTheme::bdrLight(this), 1));
        p.setBrush(AppTheme::bgCard(this));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AssociatesStyle::barRadius,
                          AssociatesStyle::barRadius);
    }
};

// Sets the margins to zero because a new layout otherwise takes them from the widget style.
// Callers that want a margin set it afterwards.
QVBoxLayout *column(QWidget *holder, int spacing)
{
    auto *box = new QVBoxLayout(holder);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(spacing);
    return box;
}

// A free function because its result goes to the base class constructor, which runs before the
// page's members exist. The page picks the body up again through inputs().
AppScaffold::Inputs scaffoldInputs()
{
    AppScaffold::Inputs inputs;
    inputs.title = QStringLiteral("Associates");
    inputs.body = new QWidget;
    inputs.body->setObjectName(QStringLiteral("associatesBody"));
    inputs.showBack = true;
    inputs.scrollable = false;
    return inputs;
}

} // namespace

// The page holds references, so a clock or clipboard passed in must outlive it. m_systemClipboard
// has to stay declared before m_clipboard, which may be bound to it.
AssociatesPage::AssociatesPage(CoreServices &services, PollClock *clock, Clipboard *clipboard, QWidget *parent)
    : AppScaffold(scaffoldInputs(), parent),
      m_services(services),
      m_clock(clock ? *clock : PollClock::system()),
      m_clipboard(clipboard ? *clipboard : m_systemClipboard)
{
    setObjectName(QStringLiteral("associatesPage"));
    m_body = inputs().body;
    auto *box = column(m_body, 0);
    m_skeleton = buildSkeletonContent();
    box->addWidget(m_skeleton, 1);
    m_content = buildContent();
    box->addWidget(m_content, 1);
    // Comes last because it calls rebuild(), which uses both the skeleton and the content.
    loadInitialData();
}

AssociatesPage::~AssociatesPage() = default;

// The cast gives null when there is no tab as well as when the other kind is shown, so m_tab must
// be null whenever its widget is gone.
BotTab *AssociatesPage::botTab() const { return qobject_cast<BotTab *>(m_tab); }

SupportersTab *AssociatesPage::supportersTab() const { return qobject_cast<SupportersTab *>(m_tab); }

QAbstractButton *AssociatesPage::tabButton(Tab tab) const
{
    // The buttons still exist during the pause, but in hidden content, so they are not handed out.
    if (m_loading)
        return nullptr;
    return tab == Tab::bot ? m_botButton.data() : m_supportersButton.data();
}

// ---- the pause ----

void AssociatesPage::loadInitialData()
{
    // The flag is set before rebuild(), which reads it to choose what to show.
    m_loading = true;
    stopPause();
    rebuild();
    // Read after stopPause() has raised the counter, so it marks this pause alone. The first pause
    // runs as 1; if a refresh starts another as 2, a late tick carrying 1 no longer matches and
    // returns.
    const int generation = m_pauseGeneration;
    m_pause = m_clock.every(pauseMs, this, [this, generation] {
        if (generation != m_pauseGeneration)
            return;
        // The clock's timer repeats, so the first valid tick ends it, making the pause a single
        // one.
        stopPause();
        m_loading = false;
        rebuild();
    });
}

void AssociatesPage::refreshData() { loadInitialData(); }

void AssociatesPage::stopPause()
{
    // Raised even when no timer is held, so that ticks of earlier pauses are void from here on.
    ++m_pauseGeneration;
    // Possibly inside the timer's own tick: the event loop deletes it.
    if (QObject *handle = m_pause.release())
        handle->deleteLater();
}

// ---- tabs ----

void AssociatesPage::select(Tab tab)
{
    // Choosing the tab already shown is ignored too, so clicking it does not reload it.
    if (m_loading || tab == selectedTab())
        return;
    m_botSelected = tab == Tab::bot;
    // The static casts rely on buildTab() creating nothing but AssociatesTabButton.
    static_cast<AssociatesTabButton *>(m_botButton.data())->setSelected(m_botSelected);
    static_cast<AssociatesTabButton *>(m_supportersButton.data())->setSelected(!m_botSelected);
    showSelectedTab();
}

void AssociatesPage::rebuild()
{
    m_skeleton->setVisible(m_loading);
    m_content->setVisible(!m_loading);
    if (m_loading) {
        // The tab goes with its requests and timers; the next one starts afresh.
        delete m_tab;
        // Cleared at once, so that botTab() and supportersTab() give null and a later delete does
        // nothing.
        m_tab = nullptr;
        return;
    }
    showSelectedTab();
}

void AssociatesPage::showSelectedTab()
{
    // The old tab goes before the new one is made, so two never exist together. After a pause
    // m_tab is already null and the delete has no effect.
    delete m_tab;
    m_tab = nullptr;
    if (m_botSelected) {
        auto *bot = new BotTab(m_services, m_clipboard, m_content);
        // Queued: the pull arrives inside the tab's own wheel event, and the refresh deletes it.
        connect(bot, &BotTab::pulled, this, &AssociatesPage::refreshData, Qt::QueuedConnection);
        m_tab = bot;
    } else {
        m_tab = new SupportersTab(m_services, m_clock, m_content);
    }
    m_tabHolder->addWidget(m_tab, 1);
    // The content is already visible on a tab switch, and a child created then starts hidden;
    // show() makes it appear at once.
    m_tab->show();
}

// ---- building ----

QWidget *AssociatesPage::buildContent()
{
    auto *content = new QWidget(m_body);
    content->setObjectName(QStringLiteral("associatesContent"));
    m_tabHolder = column(content, 0);
    m_tabHolder->setContentsMargins(0, AppTheme::space16, 0, 0);
    // The selector is the first item and stays in place; showSelectedTab() appends the current tab
    // below it and gives it the remaining height.
    m_tabHolder->addWidget(buildTabSelector());
    return content;
}

QWidget *AssociatesPage::buildTabSelector()
{
    auto *bar = new TabBar;
    auto *row = new QHBoxLayout(bar);
    // One value serves as margin and spacing, so the gap around the tabs equals the gap between
    // them.
    const int pad = AssociatesStyle::barPadding;
    row->setContentsMargins(pad, pad, pad, pad);
    row->setSpacing(pad);
    m_botButton = buildTab(QStringLiteral("associates"), m_botSelected, QStringLiteral("Bot"), Tab::bot);
    m_supportersButton =
        buildTab(QStringLiteral("team"), !m_botSelected, QStringLiteral("Supporters"), Tab::supporters);
    row->addWidget(m_botButton, 1);
    row->addWidget(m_supportersButton, 1);
    return bar;
}

QAbstractButton *AssociatesPage::buildTab(const QString &iconStem, bool selected, const QString &label, Tab tab)
{
    auto *button = new AssociatesTabButton(iconStem, label, selected, nullptr);
    // The tab is captured by value, so each button keeps its own target.
    connect(button, &QAbstractButton::clicked, this, [this, tab] { select(tab); });
    return button;
}

QWidget *AssociatesPage::buildSkeletonContent()
{
    auto *skeleton = new QWidget(m_body);
    skeleton->setObjectName(QStringLiteral("associatesSkeleton"));
    skeleton->setAccessibleName(QStringLiteral("Loading associates"));
    auto *box = column(skeleton, AssociatesStyle::cardGap);
    box->setContentsMargins(0, AppTheme::space16, 0, 0);
    auto *bar = new TabBar(skeleton);
    // Replaces the name set by the TabBar constructor, so the placeholder can be told from the
    // real selector.
    bar->setObjectName(QStringLiteral("associatesSkeletonTabs"));
    auto *row = new QHBoxLayout(bar);
    const int pad = AssociatesStyle::barPadding;
    row->setContentsMargins(pad, pad, pad, pad);
    row->setSpacing(pad);
    row->addWidget(buildSkeletonTab(), 1);
    row->addWidget(buildSkeletonTab(), 1);
    box->addWidget(bar);
    box->addSpacing(AppTheme::space4);
    for (int i = 0; i < AssociatesStyle::skeletonCards; ++i)
        box->addWidget(new ShimmerLoader(std::nullopt, AssociatesStyle::skeletonCard, AssociatesStyle::cardRadius));
    // Takes up the spare height, so the placeholder cards stay at the top.
    box->addStretch(1);
    return skeleton;
}

QWidget *AssociatesPage::buildSkeletonTab()
{
    // Half the height as radius rounds the ends fully.
    return new ShimmerLoader(std::nullopt, AssociatesStyle::skeletonPill, AssociatesStyle::skeletonPill / 2.0,
                             ShimmerShape::rectangle);
}

} // namespace solmek
