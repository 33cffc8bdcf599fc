/*
 * Builds the dashboard's small glyph controls, the centred views for loading, failure and no
 * cards, and the line naming the focused subject. Each control wraps one button made by
 * chromeButton and passes a press to a std::function given at construction, so the owner decides
 * what follows. The refresh and view-mode buttons take their state once, in the constructor;
 * showing another state means building a new one. The state views are plain widget trees owned by
 * the parent passed in.
 */
#include "features/dashboard/dashboard_page_parts.h"
#include "kit/shown_loop.h"

#include "app/service_locator.h"
#include "features/dashboard/add_widget_chat_sheet.h"
#include "features/dashboard/dashboard_style.h"
#include "features/dashboard/digest_audio_player.h"
#include "kit/decorative_glyph.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_button_text_action.h"
#include "kit/elegant_chip.h"
#include "kit/elegant_popup_menu.h"
#include "kit/glyph_button.h"
#include "kit/measured_label.h"
#include "kit/progress_indicator.h"
#include "kit/text_color.h"
#include "theme/app_fonts.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"
#include "utils/run_detached.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace solmek {

namespace {

constexpr int kGlyph = 18;

// Installs a layout without margins on parent, so the wrapper adds no space around the button.
// Call it once per parent: a widget holds one layout, and Qt refuses a second. The parent owns the
// returned button.
GlyphButton *chromeButton(char32_t glyph, const QString &tooltip, QWidget *parent)
{
    auto *layout = new QHBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *button = new GlyphButton(glyph, tooltip, parent);
    button->setToolTip(tooltip);
    button->setGlyphSize(kGlyph);
    layout->addWidget(button);
    return button;
}

} // namespace

AddWidgetEntryPoint::AddWidgetEntryPoint(std::function<void()> onClosed, QWidget *parent)
    : QWidget(parent), m_onClosed(std::move(onClosed))
{
    m_button = chromeButton(Glyph::sparkles, QStringLiteral("Add a widget"), this);
    connect(m_button, &GlyphButton::clicked, this, [this] { open(); });
}

void AddWidgetEntryPoint::open()
{
    // m_onClosed is passed without std::move, so the member is still filled the next time the
    // sheet opens.
    runDetached(showAddWidgetChatModal(this, m_onClosed), this, QStringLiteral("V2Dashboard"));
}

EditWidgetsButton::EditWidgetsButton(std::function<void()> onPressed, QWidget *parent) : QWidget(parent)
{
    GlyphButton *button = chromeButton(Glyph::pencil, QStringLiteral("Edit widgets"), this);
    // The lambda keeps its own copy of onPressed, which outlives the constructor's argument. An
    // empty function makes the press do nothing; calling it unchecked would throw.
    connect(button, &GlyphButton::clicked, this, [onPressed] {
        if (onPressed)
            onPressed();
    });
}

ViewModeCycleButton::ViewModeCycleButton(DashboardViewMode mode, std::function<void(DashboardViewMode)> onChanged,
                                         QWidget *parent)
    : QWidget(parent)
{
    // Computed once and captured below, so the button doesn't advance by itself: a second press
    // hands out the same mode again until the owner replaces the button.
    const DashboardViewMode next = DashboardRules::nextViewMode(mode);
    // The glyph shows the current mode while the tooltip names the next one. In grid mode, for
    // example, layoutGrid stands beside the label of nextViewMode(grid). A mode other than
    // briefing or grid gets layoutList.
    const char32_t glyph = mode == DashboardViewMode::briefing ? Glyph::notebookText
                           : mode == DashboardViewMode::grid   ? Glyph::layoutGrid
                                                               : Glyph::layoutList;
    m_button = chromeButton(
        glyph, QStringLiteral("Switch to ") + DashboardRules::viewModeLabel(next) + QStringLiteral(" view"), this);
    connect(m_button, &GlyphButton::clicked, this, [onChanged, next] {
        if (onChanged)
            onChanged(next);
    });
}

DashboardRefreshButton::DashboardRefreshButton(bool loading, std::function<void()> onPressed, QWidget *parent)
    : QWidget(parent)
{
    m_button = chromeButton(Glyph::refreshCw,
                            loading ? QStringLiteral("Refreshing…") : QStringLiteral("Refresh dashboard"), this);
    // A disabled widget receives no mouse or key input, so a press can't ask for another refresh
    // while one is loading.
    m_button->setEnabled(!loading);
    connect(m_button, &GlyphButton::clicked, this, [onPressed] {
        if (onPressed)
            onPressed();
    });
    // When not loading, m_turn stays null.
    if (loading) {
        // One full turn of the glyph every 900 ms while loading.
        m_turn = new QVariantAnimation(this);
        // Both ends are doubles, so the angle is interpolated as a real number. With the default
        // linear easing it is 90 degrees after 225 ms, and since 360 looks the same as 0 the loop
        // restarts without a jump.
        m_turn->setStartValue(0.0);
        m_turn->setEndValue(360.0);
        m_turn->setDuration(900);
        m_turn->setLoopCount(-1);
        connect(m_turn, &QVariantAnimation::valueChanged, this,
                [this](const QVariant &v) { m_button->setGlyphRotation(v.toReal()); });
        // The constructor doesn't call start() itself; it hands the animation to ShownLoop
        // together with this widget.
        new ShownLoop(this, m_turn);
    }
}

DashboardOverflowMenu::DashboardOverflowMenu(std::function<void()> onReset, QWidget *parent)
    : QWidget(parent), m_onReset(std::move(onReset))
{
    m_button = chromeButton(Glyph::ellipsisVertical, QStringLiteral("More dashboard options"), this);
    connect(m_button, &GlyphButton::clicked, this, [this] { open(); });
}

void DashboardOverflowMenu::open()
{
    ElegantPopupItem reset;
    reset.value = QVariant(QStringLiteral("reset"));
    reset.label = QStringLiteral("Reset to default");
    reset.icon = Glyph::history;
    // The choice arrives through a callback, by which time this widget may be gone. The QPointer
    // then reads null and the choice is dropped; self must therefore be tested before m_onReset.
    QPointer<DashboardOverflowMenu> self(this);
    showElegantPopup(m_button, {reset}, [self](const QVariant &value) {
        if (self && value.toString() == QLatin1String("reset") && self->m_onReset)
            self->m_onReset();
    });
}

// ---- shared by the page and its body

namespace dashboard_page {

namespace {

constexpr int kLoader = 28;

} // namespace

// Rethrows the error because an exception_ptr can't be inspected directly. It must not be null:
// rethrowing a null pointer is undefined.
QString failureText(std::exception_ptr error)
{
    try {
        // Handlers are tried in order, so the specific type stands before std::exception. The last
        // one catches thrown values of other types, such as an int.
        std::rethrow_exception(error);
    } catch (const ServiceLocatorError &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

std::function<std::unique_ptr<DigestAudioPlayer>()> &playerFactory()
{
    // Created empty on the first call and shared by every caller. Assigning through the returned
    // reference changes the factory for the whole process until it is assigned again, and callers
    // must check for an empty one before calling it.
    static std::function<std::unique_ptr<DigestAudioPlayer>()> factory;
    return factory;
}

QLabel *centredLabel(const QString &text, const TextStyle &style, QWidget *parent)
{
    auto *label = new MeasuredLabel(text, parent);
    // Failure messages and other texts passed in are shown literally, never read as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(style.font());
    return label;
}

QWidget *compilingView(QWidget *parent)
{
    auto *view = new QWidget(parent);
    view->setObjectName(QStringLiteral("dashboardCompiling"));
    auto *v = new QVBoxLayout(view);
    // This stretch and the equal one at the end share the spare height, which keeps the content
    // vertically centred.
    v->addStretch(1);
    auto *loader = new CircularLoader(view);
    loader->setFixedSize(kLoader, kLoader);
    loader->setStrokeWidth(DashboardStyle::compilingStroke);
    v->addWidget(loader, 0, Qt::AlignHCenter);
    v->addSpacing(AppTheme::space16);
    v->addWidget(centredLabel(QStringLiteral("Compiling insights"), DashboardStyle::compilingTitle(), view));
    v->addSpacing(AppTheme::space6);
    auto *detail = centredLabel(QStringLiteral("Reading your streams, drafting your day"),
                                DashboardStyle::compilingDetail(), view);
    setTextColor(detail, &AppTheme::txtSecondary);
    v->addWidget(detail);
    v->addStretch(1);
    return view;
}

namespace {

// A glyph, optionally on a filled disc, painted in the colours of the moment's theme.
class StateMark : public QWidget {
public:
    // box is the side of the square widget, glyphPx the glyph's size within it. An empty disc
    // function means no disc. The colour functions run on each paint, so a repaint is enough to
    // pick up new colours.
    StateMark(char32_t glyph, int box, int glyphPx, std::function<QColor(const QWidget *)> glyphColour,
              std::function<QColor(const QWidget *)> disc, QWidget *parent)
        : QWidget(parent),
          m_glyph(glyph),
          m_glyphPx(glyphPx),
          m_glyphColour(std::move(glyphColour)),
          m_disc(std::move(disc))
    {
        setFixedSize(box, box);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        DecorativeGlyph::mark(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The disc goes first so that the glyph lies on top; without NoPen the painter's default
        // pen would outline it.
        if (m_disc) {
            p.setPen(Qt::NoPen);
            p.setBrush(m_disc(this));
            p.drawEllipse(rect());
        }
        LucideIcon::paint(p, QRectF(rect()), m_glyph, m_glyphPx, m_glyphColour(this));
    }

private:
    char32_t m_glyph;
    int m_glyphPx;
    std::function<QColor(const QWidget *)> m_glyphColour;
    std::function<QColor(const QWidget *)> m_disc;
};

// Adds only the upper stretch. The caller must add the matching one after its last widget, or the
// content sinks to the bottom. Spacing is zero, so the gaps are exactly those the caller adds.
QVBoxLayout *paddedColumn(QWidget *view)
{
    auto *v = new QVBoxLayout(view);
    const int pad = DashboardStyle::stateViewPadding;
    v->setContentsMargins(pad, pad, pad, pad);
    v->setSpacing(0);
    v->addStretch(1);
    return v;
}

} // namespace

QWidget *errorView(QWidget *parent, QLabel **text)
{
    auto *view = new QWidget(parent);
    view->setObjectName(QStringLiteral("dashboardError"));
    auto *v = paddedColumn(view);
    // With no disc to leave room for, the widget is as large as its glyph.
    const int px = DashboardStyle::errorGlyphPx;
    v->addWidget(
        new StateMark(
            Glyph::circleAlert, px, px,
            [](const QWidget *w) { return withAlpha(AppTheme::txtSecondary(w), DashboardStyle::errorGlyphAlpha); }, {},
            view),
        0, Qt::AlignHCenter);
    v->addSpacing(AppTheme::space12);
    // Starts empty; the caller fills it through text, which may be null if the label isn't needed.
    // The view owns the label, so the pointer is valid only as long as the view lives.
    QLabel *message = centredLabel(QString(), DashboardStyle::errorMessage(), view);
    setTextColor(message, &AppTheme::txtSecondary);
    v->addWidget(message);
    v->addStretch(1);
    if (text)
        *text = message;
    return view;
}

QWidget *emptyView(QWidget *parent)
{
    auto *view = new QWidget(parent);
    view->setObjectName(QStringLiteral("dashboardEmpty"));
    auto *v = paddedColumn(view);
    // Disc and glyph share one colour, the disc with emptyMarkAlpha applied.
    v->addWidget(
        new StateMark(
            Glyph::check, DashboardStyle::emptyMarkPx, DashboardStyle::emptyGlyphPx,
            [](const QWidget *) { return DashboardStyle::emptyMark(); },
            [](const QWidget *) { return withAlpha(DashboardStyle::emptyMark(), DashboardStyle::emptyMarkAlpha); },
            view),
        0, Qt::AlignHCenter);
    v->addSpacing(AppTheme::space20);
    v->addWidget(centredLabel(QStringLiteral("Quiet for now"), DashboardStyle::emptyTitle(), view));
    v->addSpacing(AppTheme::space6);
    QLabel *detail = centredLabel(QStringLiteral("I'll surface things here as I learn what to track. Tell me what's on "
                                                 "your plate to get started."),
                                  DashboardStyle::emptyDetail(), view);
    setTextColor(detail, &AppTheme::txtSecondary);
    v->addWidget(detail);
    v->addStretch(1);
    return view;
}

} // namespace dashboard_page

// ---- FocusedBreadcrumb

FocusedBreadcrumb::FocusedBreadcrumb(std::function<void()> onClear, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dashboardFocus"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(AppTheme::space24, AppTheme::space12, AppTheme::space24, 0);
    row->setSpacing(AppTheme::space8);
    m_chip = new ElegantToneChip(QString(), ElegantTone::neutral, false, this);
    row->addWidget(m_chip);
    // A press only calls onClear. The row stays visible until setSubjectName receives nullopt.
    m_clear = new TextActionButton(QStringLiteral("Clear"), std::move(onClear), this);
    m_clear->setContentColor(AppTheme::accent());
    row->addWidget(m_clear);
    row->addStretch(1);
    // Starts hidden, through the same path that later clears the focus.
    setSubjectName(std::nullopt);
}

// A name of "Physics" shows "Focused on Physics"; nullopt hides the row and leaves the old label
// in the chip. An empty string still counts as a name and shows the row. Give the widget a parent
// before setting a name, since showing a parentless widget opens a window.
void FocusedBreadcrumb::setSubjectName(const std::optional<QString> &name)
{
    if (name)
        m_chip->setLabel(QStringLiteral("Focused on ") + *name);
    setVisible(name.has_value());
}

} // namespace solmek
