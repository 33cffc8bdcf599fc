/*
 * Shows an overlay under a control with one row per conversation source, marking those that are
 * chosen. The surface, its shadow or fade and the outer layout are made once in the constructor,
 * while fill() makes the rows anew for each selection and then has the surface sized and placed
 * again. Clicks don't change the selection here: they go out through the two callbacks, and the
 * owner answers by calling setSelected(), which refills the body.
 */
#include "shell/sidebar_filter_dropdown.h"

#include "kit/asset_icon.h"
#include "kit/box_painter.h"
#include "kit/text_color.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "theme/styles/sidebar_style.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVBoxLayout>

#include <algorithm>

namespace solmek {

namespace {

constexpr int kEdge = 8;
constexpr int kRoomBelow = 400;
constexpr int kFadeMs = 120;
constexpr int kIconGap = 10;
constexpr int kCheckSize = 14;

// The dropdown's surface: card background, rounded, hairline border.
class DropdownSurface : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        paintRoundedBox(p, QRectF(rect()),
                        {.fill = AppTheme::bgCard(this),
                         .borderColor = SidebarStyle::forWidget(this).dropdownBorder,
                         .borderWidth = 0.5,
                         .radius = SidebarStyle::dropdownRadius});
    }
};

// A 1 px line inset at both ends.
class Divider : public QWidget {
public:
    // The fixed height keeps the layout from stretching the line; the inset is left to painting,
    // so the widget itself spans the full width.
    explicit Divider(QWidget *parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect().adjusted(AppTheme::space12, 0, -AppTheme::space12, 0),
                   SidebarStyle::forWidget(this).dropdownDivider);
    }
};

// "Clear All" in the accent colour.
class ClearAllButton : public KitButton {
public:
    ClearAllButton(QColor accent, QWidget *parent) : KitButton(parent), m_accent(accent)
    {
        setText(tr("Clear All"));
        setObjectName(QStringLiteral("sidebarFilterClearAll"));
    }
    // Measures with the same font that paintEvent() draws with; if the two differed, the label
    // could be cut off. The extra 4 px leaves a little slack.
    QSize sizeHint() const override
    {
        const QFontMetrics fm(SidebarStyle::forWidget(this).clearAllLabel.font());
        return {fm.horizontalAdvance(text()) + AppTheme::space4, fm.height()};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setFont(SidebarStyle::forWidget(this).clearAllLabel.font());
        p.setPen(m_accent);
        p.drawText(rect(), Qt::AlignRight | Qt::AlignVCenter, text());
    }

private:
    QColor m_accent;
};

} // namespace

// The order here is the order of the rows. The list is built on the first call and kept for the
// life of the program, so the reference stays valid.
const QList<SidebarFilterOption> &SidebarFilterDropdown::options()
{
    static const QList<SidebarFilterOption> list = {
        {ConversationSource::userInitiated, QStringLiteral("assets/icons/personal.svg"),
         QStringLiteral("Started by you")},
        {ConversationSource::newNews, QStringLiteral("assets/icons/newspaper.svg"), QStringLiteral("News Updates")},
        {ConversationSource::newTweet, QStringLiteral("assets/icons/x.svg"), QStringLiteral("Twitter")},
        {ConversationSource::newFacebookPost, QStringLiteral("assets/icons/facebook.svg"), QStringLiteral("Facebook")},
        {ConversationSource::newYoutubeVideo, QStringLiteral("assets/icons/youtube.svg"), QStringLiteral("YouTube")},
        {ConversationSource::newInstagramPost, QStringLiteral("assets/icons/instagram.svg"),
         QStringLiteral("Instagram")},
        {ConversationSource::newRedditPost, QStringLiteral("assets/icons/reddit.svg"), QStringLiteral("Reddit")},
        {ConversationSource::newEvent, QStringLiteral("assets/icons/calendar.svg"), QStringLiteral("Events")},
    };
    return list;
}

QPoint SidebarFilterDropdown::place(const QRect &control, QSize window)
{
    // Lines the dropdown's right edge up with the control's, but keeps at least 8 px from the
    // window's left edge: if the control ends at x = 52 and the dropdown is wider than 44, left
    // becomes 8.
    const int left = std::max(kEdge, control.x() + control.width() - SidebarStyle::dropdownWidth);
    // Opens 4 px below the control unless that leaves less than 400 px beneath. In a window 800
    // high, a control at y = 40 that is 32 high gives min(76, 400) = 76, and one at y = 700 gives
    // min(736, 400) = 400, so the dropdown then covers the control.
    const int top = std::min(control.y() + control.height() + AppTheme::space4, window.height() - kRoomBelow);
    return {left, top};
}

// The selection and accent are fixed for the life of the item, and painting goes by them; a
// changed selection therefore needs new items, which fill() makes.
SidebarFilterItem::SidebarFilterItem(const SidebarFilterOption &option, bool selected, QColor accent, QWidget *parent)
    : KitButton(parent), m_option(option), m_selected(selected), m_accent(accent)
{
    setObjectName(QStringLiteral("sidebarFilterItem"));
    setText(option.label);
    // Checked tells assistive technology the source is chosen; the sidebar owns the choice.
    setCheckable(true);
    setChecked(selected);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(AppTheme::space12, 0, AppTheme::space12, 0);
    // The icon is the one child widget of the row; the label and the check are painted by
    // paintEvent(), which has to leave room for it.
    auto *icon = new AssetIcon(option.asset, SidebarStyle::filterIcon, &AppTheme::txtSecondary, this);
    if (selected)
        icon->setColor(accent);
    row->addWidget(icon);
    row->addStretch(1);
}

QSize SidebarFilterItem::sizeHint() const
{
    // Narrower than the dropdown by the 4 px margin that fill() puts on either side of each row.
    return {SidebarStyle::dropdownWidth - 2 * AppTheme::space4, SidebarStyle::filterRowHeight};
}

void SidebarFilterItem::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const SidebarStyle style = SidebarStyle::forWidget(this);
    // Painted first so that the hover background lies beneath the text and the check.
    if (isHovered())
        paintRoundedBox(p, QRectF(rect()), {.fill = style.filterHover, .radius = AppTheme::space6});
    // Repeats the row layout's left margin and icon width, plus a gap of 10 px. Changing the
    // icon's place in the constructor means changing this too, or the text runs into it.
    const int textLeft = AppTheme::space12 + SidebarStyle::filterIcon + kIconGap;
    // A selected row gives up 24 px of its label for the check. In a row 232 px wide the label
    // ends at 232 - 12 - 24 = 196 and the check's box runs from 204 to 220, which leaves 8 px
    // between them.
    const int checkRoom = m_selected ? AppTheme::space24 : 0;
    const QRect label(textLeft, 0, width() - textLeft - AppTheme::space12 - checkRoom, height());
    p.setFont((m_selected ? style.filterLabelSelected : style.filterLabel).font());
    p.setPen(m_selected ? m_accent : AppTheme::txtPrimary(this));
    p.drawText(label, Qt::AlignLeft | Qt::AlignVCenter, text());
    if (m_selected) {
        const QRectF check(width() - AppTheme::space12 - AppTheme::space16, 0, AppTheme::space16, height());
        LucideIcon::paint(p, check, Glyph::check, kCheckSize, m_accent);
    }
}

// The control's rectangle is kept, because each refill places the surface again. It has to be in
// this overlay's coordinates, since layoutContent() moves a child of the overlay by it. Either
// callback may be empty; a click then does nothing.
SidebarFilterDropdown::SidebarFilterDropdown(QRect control, QList<ConversationSource> selected,
                                             std::function<void(ConversationSource)> onToggle,
                                             std::function<void()> onClearAll, QWidget *parent)
    : OverlayEntry(parent),
      m_control(control),
      m_selected(std::move(selected)),
      m_onToggle(std::move(onToggle)),
      m_onClearAll(std::move(onClearAll))
{
    setObjectName(QStringLiteral("sidebarFilterDropdown"));
    // The window behind the dropdown stays undimmed.
    setBarrierColor(Qt::transparent);
    auto *surface = new DropdownSurface(this);
    surface->setObjectName(QStringLiteral("sidebarFilterSurface"));
    surface->setAccessibleName(tr("Filter by source"));
    surface->setFixedWidth(SidebarStyle::dropdownWidth);
    m_column = new QVBoxLayout(surface);
    m_column->setContentsMargins(0, AppTheme::space8, 0, AppTheme::space8);
    m_column->setSpacing(0);
    const SidebarStyle style = SidebarStyle::forWidget(this);
    // A widget can hold one graphics effect, and setting a second deletes the first, so the
    // style's shadow alpha decides: a visible shadow appears at once without a fade, and a fully
    // transparent one makes way for the fade.
    if (style.dropdownShadow.alpha() > 0) {
        auto *shadow = new QGraphicsDropShadowEffect(surface);
        shadow->setColor(style.dropdownShadow);
        shadow->setOffset(0, AppTheme::space4);
        shadow->setBlurRadius(AppTheme::space12);
        surface->setGraphicsEffect(shadow);
    } else {
        // Fades in; the light theme's shadow already holds the surface's one effect.
        auto *fade = new QGraphicsOpacityEffect(surface);
        // Starts at zero before the animation runs, so that the surface can't flash up fully
        // opaque in a first frame.
        fade->setOpacity(0);
        surface->setGraphicsEffect(fade);
        auto *anim = new QPropertyAnimation(fade, "opacity", surface);
        anim->setDuration(kFadeMs);
        anim->setStartValue(0.0);
        anim->setEndValue(1.0);
        anim->setEasingCurve(QEasingCurve::OutCubic);
        // The animation deletes itself when done; the effect stays on the surface at full opacity.
        anim->start(QAbstractAnimation::DeleteWhenStopped);
    }
    // Must come before fill(), which gets the surface from content() to use as the parent of the
    // rows.
    setContent(surface);
    fill();
}

void SidebarFilterDropdown::setSelected(const QList<ConversationSource> &selected)
{
    // Takes the whole new selection and not a difference, and doesn't call the callbacks, so the
    // owner can call it from inside onToggle without a loop.
    m_selected = selected;
    fill();
}

void SidebarFilterDropdown::fill()
{
    QWidget *surface = content();
    // The body is built anew for each selection; the old one goes with its rows.
    if (m_body) {
        // Hidden at once so that it takes no room in the layout, but deleted later: a refill may
        // come from a click on one of its own rows, and that button must survive until its handler
        // returns.
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = new QWidget(surface);
    m_column->addWidget(m_body);
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // These point into the old body, so they are cleared before new rows are made. m_clearAll
    // stays null when nothing is selected, as the header is then left out.
    m_clearAll = nullptr;
    m_items.clear();
    const SidebarStyle style = SidebarStyle::forWidget(this);
    const QColor accent = style.dropdownAccent;
    if (!m_selected.isEmpty()) {
        auto *header = new QWidget(m_body);
        auto *row = new QHBoxLayout(header);
        row->setContentsMargins(AppTheme::space16, AppTheme::space8, AppTheme::space16, AppTheme::space8);
        auto *label = new QLabel(tr("Active Filters"), header);
        label->setFont(style.activeFiltersLabel.font());
        setPaletteColor(label, QPalette::WindowText, &AppTheme::txtTertiary);
        row->addWidget(label, 1);
        m_clearAll = new ClearAllButton(accent, header);
        connect(m_clearAll, &KitButton::clicked, this, [this] {
            if (m_onClearAll)
                m_onClearAll();
        });
        row->addWidget(m_clearAll);
        column->addWidget(header);
        column->addWidget(new Divider(m_body));
        column->addSpacing(AppTheme::space4);
    }
    // Each source gets a row whether it is chosen or not, so the rows keep their order and just
    // the header comes and goes.
    for (const SidebarFilterOption &option : options()) {
        auto *item = new SidebarFilterItem(option, m_selected.contains(option.source), accent, m_body);
        m_items.append(item);
        // Copied so that the click handler holds the value itself and not a reference to the loop
        // variable.
        const ConversationSource source = option.source;
        connect(item, &KitButton::clicked, this, [this, source] {
            if (m_onToggle)
                m_onToggle(source);
        });
        auto *margin = new QHBoxLayout;
        margin->setContentsMargins(AppTheme::space4, 0, AppTheme::space4, 0);
        margin->addWidget(item);
        column->addLayout(margin);
    }
    // A widget added to a parent that is already visible stays hidden until it is shown.
    m_body->show();
    // Layouts normally wait for the event loop. Activating the inner one and then the outer one
    // brings the size hints up to date now, so that layoutContent() sizes the surface for the new
    // rows and not the old ones.
    column->activate();
    m_column->activate();
    layoutContent();
}

void SidebarFilterDropdown::layoutContent()
{
    // There is nothing to place until the constructor has set the content.
    QWidget *surface = content();
    if (!surface)
        return;
    surface->adjustSize();
    // size() is that of the overlay, which serves as the window in place(); the surface's own
    // height plays no part in where it goes.
    surface->move(place(m_control, size()));
}

} // namespace solmek
