/*
 * Shows a chat in a centred panel over the page, with suggestions for what a dashboard widget
 * could watch. One progress number, driven by the entry animation, sets the panel's opacity, its
 * size and the strength of the barrier behind it. The Close and Done buttons both finish the entry
 * without a value, so the caller learns only that it closed. showAddWidgetChatModal() pushes the
 * sheet onto the window's overlay host, waits for that close and then runs the callback.
 */
#include "features/dashboard/add_widget_chat_sheet.h"

#include "features/chat/api.h"
#include "features/dashboard/dashboard_style.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_button_primary.h"
#include "kit/glyph_button.h"
#include "models/interaction_preset.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace solmek {

namespace {

// Shares of the window used below the wideFrom and tallFrom limits, where the fixed panel size
// does not apply.
constexpr qreal kNarrowWidthShare = 0.94;
constexpr qreal kShortHeightShare = 0.86;
constexpr qreal kEnterScaleFrom = 0.98;
constexpr int kCorner = AppTheme::radiusPicker;

class ChatPanel : public QWidget {
public:
    explicit ChatPanel(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("addWidgetPanel"));
        setAccessibleName(QStringLiteral("Add a widget"));
        // The colours are read anew in paintEvent(), so a repaint is enough to follow a theme
        // change. qOverload<> picks the update() without arguments from its overloads.
        connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), kCorner, kCorner);
        p.fillPath(path, AppTheme::bg(this));
        p.setPen(QPen(AppTheme::bdrLight(this), 1));
        p.drawPath(path);
    }
};

// The label doubles as the prompt, with a full stop added, so label texts must not end in one
// themselves.
InteractionPreset preset(const QString &id, const QString &label)
{
    InteractionPreset p;
    p.id = id;
    p.label = label;
    p.prompt = label + QLatin1Char('.');
    return p;
}

} // namespace

// Builds the header, chat and footer inside the panel, then starts the entry animation. The
// panel's geometry is not set by a layout of the sheet but by layoutContent().
AddWidgetChatSheet::AddWidgetChatSheet(QWidget *parent) : OverlayEntry(parent)
{
    setAccessibleName(QStringLiteral("Add a widget"));
    setBarrierColor(DashboardStyle::addWidgetBarrier());
    m_panel = new ChatPanel(this);
    auto *column = new QVBoxLayout(m_panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(AppTheme::space24, AppTheme::space20, AppTheme::space12, AppTheme::space12);
    header->setSpacing(AppTheme::space12);
    auto *mark = new QLabel(m_panel);
    mark->setObjectName(QStringLiteral("addWidgetMark"));
    mark->setFont(LucideIcon::font(DashboardStyle::addWidgetGlyphPx));
    mark->setText(LucideIcon::text(Glyph::sparkles));
    QPalette markPalette = mark->palette();
    markPalette.setColor(QPalette::WindowText, AppTheme::accent());
    mark->setPalette(markPalette);
    // The title beside it says what the mark shows.
    DecorativeGlyph::mark(mark);
    header->addWidget(mark);
    auto *title = new QLabel(QStringLiteral("Add a widget"), m_panel);
    title->setObjectName(QStringLiteral("addWidgetTitle"));
    title->setFont(DashboardStyle::forWidget(this).sheetTitle.font());
    header->addWidget(title, 1);
    m_close = new GlyphButton(Glyph::x, QStringLiteral("Close"), m_panel);
    m_close->setObjectName(QStringLiteral("addWidgetClose"));
    m_close->setToolTip(QStringLiteral("Close"));
    connect(m_close, &GlyphButton::clicked, this, [this] { finish(std::nullopt); });
    header->addWidget(m_close);
    column->addLayout(header);

    ChatWidget::Inputs inputs;
    inputs.chatContext = ChatContext::general;
    inputs.hintText = QStringLiteral("Tell me what you want me to watch...");
    inputs.presets = presets();
    m_chat = new ChatWidget(std::move(inputs), m_panel);
    // The stretch gives the chat the height left over by the header and footer.
    column->addWidget(m_chat, 1);

    auto *footer = new QHBoxLayout;
    footer->setContentsMargins(AppTheme::space24, AppTheme::space8, AppTheme::space24, AppTheme::space20);
    footer->addStretch(1);
    m_done = new PrimaryButton(
        QStringLiteral("Done"), [this] { finish(std::nullopt); }, m_panel);
    m_done->setObjectName(QStringLiteral("addWidgetDone"));
    footer->addWidget(m_done);
    column->addLayout(footer);
    setContent(m_panel);

    // Grows from 98 % to full size while it fades in.
    auto *fade = new QGraphicsOpacityEffect(m_panel);
    // Starts invisible, so the panel cannot flash at full strength before the first animation
    // step.
    fade->setOpacity(0);
    m_panel->setGraphicsEffect(fade);
    m_enter = new QVariantAnimation(this);
    m_enter->setDuration(enterMs);
    m_enter->setEasingCurve(QEasingCurve::OutCubic);
    m_enter->setStartValue(0.0);
    m_enter->setEndValue(1.0);
    // Every step updates three things from the same number: the fade, the panel's geometry, and
    // through update() the barrier, which paintBarrier() draws with m_progress.
    connect(m_enter, &QVariantAnimation::valueChanged, this, [this, fade](const QVariant &v) {
        m_progress = v.toReal();
        fade->setOpacity(m_progress);
        layoutContent();
        update();
    });
    connect(m_enter, &QVariantAnimation::finished, this, [this] {
        m_progress = 1;
        // Removing the effect also deletes it, and the handler above still holds a pointer to it.
        // That is why this waits for the finished signal, after which the animation sends no more
        // values.
        m_panel->setGraphicsEffect(nullptr); // the chat draws straight once in
        layoutContent();
    });
    m_enter->start();
}

// Width and height are decided separately, so a wide but low window gets the fixed width and a
// share of its height. Fractions are cut off: if 510 is below wideFrom, the width is 479 (479.4),
// and if 610 is below tallFrom, the height is 524 (524.6).
QSize AddWidgetChatSheet::panelSizeFor(QSize window)
{
    const int w = window.width() >= wideFrom ? wideWidth : int(std::floor(window.width() * kNarrowWidthShare));
    const int h = window.height() >= tallFrom ? tallHeight : int(std::floor(window.height() * kShortHeightShare));
    return {w, h};
}

QList<InteractionPreset> AddWidgetChatSheet::presets()
{
    return {
        preset(QStringLiteral("add_widget_supplier"),
               QStringLiteral("Watch Harrow Valley Feeds for any change in their layer-feed prices")),
        preset(QStringLiteral("add_widget_competitor"),
               QStringLiteral("Keep an eye on what Brookside Farm Eggs is doing this week")),
        preset(QStringLiteral("add_widget_metric"), QStringLiteral("Track my daily egg collection across all sheds")),
    };
}

void AddWidgetChatSheet::layoutContent()
{
    const QSize full = panelSizeFor(size());
    // The scale runs from 0.98 to 1. A full width of 1000 gives 980 at progress 0, 990 at 0.5 and
    // 1000 at the end; the panel stays centred because its position is worked out from the scaled
    // size.
    const qreal scale = kEnterScaleFrom + (1.0 - kEnterScaleFrom) * m_progress;
    const int w = int(std::lround(full.width() * scale));
    const int h = int(std::lround(full.height() * scale));
    m_panel->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
}

void AddWidgetChatSheet::paintBarrier(QPainter &painter)
{
    QColor c = barrierColor();
    // Multiplies the barrier's own alpha instead of replacing it: an alpha of 0.5 at progress 0.5
    // is drawn as 0.25, and the full 0.5 is reached when the panel is in.
    c.setAlphaF(c.alphaF() * m_progress);
    painter.fillRect(rect(), c);
}

// Without a page or an overlay host it returns at once, and onClosed is not called. The callback
// is taken by value, so it lives as long as the coroutine waits.
QCoro::Task<void> showAddWidgetChatModal(QWidget *page, std::function<void()> onClosed)
{
    OverlayHost *host = page ? OverlayHost::of(page) : nullptr;
    if (!host)
        co_return;
    // Built inside the window: the chat's composer picks its desktop bar (Enter sends) by the
    // window it sits in.
    auto *sheet = new AddWidgetChatSheet(host->window());
    // The result is asked for before the sheet is pushed, so the wait is set up before the user
    // can close it. After the wait neither the sheet nor the page is touched, as both may be gone
    // by then.
    auto result = sheet->result();
    host->push(sheet);
    const std::optional<QVariant> closed = co_await std::move(result);
    Q_UNUSED(closed);
    // Every close refreshes: the assistant may have set a widget up in the conversation. The
    // button that opened the panel may have been rebuilt meanwhile; the callback guards itself.
    if (onClosed)
        onClosed();
}

} // namespace solmek
