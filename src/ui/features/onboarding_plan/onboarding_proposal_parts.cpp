/*
 * Builds the shared pieces of the proposal pages: the page frame, a few hand-painted controls,
 * small view builders and the common first read of the walker state. A page mounts a
 * ProposalPageFrame, awaits readOwnSubstep for its config and progress, and then fills either the
 * frame's column or its virtual rows. The painted controls work out their geometry in sizeHint and
 * again in paintEvent, so the two must be changed together. The builders return widgets without a
 * parent, which the caller has to place in a layout.
 */
#include "features/onboarding_plan/onboarding_proposal_parts.h"

#include "features/onboarding/api.h"
#include "features/onboarding_plan/onboarding_plan_parts.h"
#include "features/onboarding_plan/onboarding_proposal_style.h"
#include "kit/box_painter.h"
#include "kit/elegant_button_primary.h"
#include "kit/elegant_surface_label.h"
#include "kit/elided_text.h"
#include "kit/virtual_row_viewport.h"
#include "shell/onboarding_chrome_shell.h"
#include "theme/app_fonts.h"
#include "theme/glyphs.h"
#include "utils/role_based_navigation.h"

#include <QHBoxLayout>
#include <QLayoutItem>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace solmek {

namespace {

using Style = OnboardingProposalStyle;

// The scroll area sizes its widget by the layout's own hint, not by a second pass at the
// preferred width.
class ProposalScrollBody : public QWidget {
public:
    // Falls back to QWidget's own hint while no layout is installed, so it can be called at any
    // time.
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QWidget::sizeHint(); }
};

} // namespace

// Builds exactly one of the two bodies, so afterwards either m_rows is set, or m_content and
// m_column are. The other pointers stay null, and callers of column(), content() and rows() must
// know which body they asked for.
ProposalPageFrame::ProposalPageFrame(const OnboardingWalkerApi &api, bool withProgress, Body body, QWidget *parent)
    : QWidget(parent)
{
    QWidget *scrolling = nullptr;
    if (body == Body::rows) {
        m_rows = new VirtualRowViewport;
        m_rows->setObjectName(QStringLiteral("proposalScroll"));
        // Filled like the scroll area's body, which the scroll area sets to fill.
        m_rows->viewport()->setBackgroundRole(QPalette::Window);
        m_rows->viewport()->setAutoFillBackground(true);
        m_rows->setPadding(QMargins(0, Style::padV, 0, Style::padV));
        // As the column: centred, at most the content width with the side padding inside it.
        m_rows->setRowSpan([](int viewportWidth) {
            // Gives the left edge and the width of a row. For a viewport of 1400, outer is 1008,
            // the left edge (1400 - 1008) / 2 + 24 = 220 and the width 1008 - 48 = 960. For 600 it
            // gives 24 and 552. Below 48 the width would turn negative, hence the floor of 0.
            const int outer = std::min(viewportWidth, Style::maxContentWidth);
            return std::pair<int, int>((viewportWidth - outer) / 2 + Style::padH, std::max(0, outer - 2 * Style::padH));
        });
        scrolling = m_rows;
    } else {
        auto *scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("proposalScroll"));
        // Lets the body follow the viewport's width; without it the column would stay at its
        // hinted size and not reflow when the window changes.
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->viewport()->setAutoFillBackground(false);
        auto *outer = new ProposalScrollBody;
        outer->setAutoFillBackground(false);
        auto *centre = new QHBoxLayout(outer);
        centre->setContentsMargins(0, 0, 0, 0);
        m_content = new QWidget;
        m_content->setObjectName(QStringLiteral("proposalContent"));
        m_content->setMaximumWidth(Style::maxContentWidth);
        m_column = new QVBoxLayout(m_content);
        m_column->setContentsMargins(Style::padH, Style::padV, Style::padH, Style::padV);
        m_column->setSpacing(0);
        // The content has the only non-zero stretch, so it takes the whole width until it reaches
        // its maximum. What is left after that goes to the two empty stretches, which centres it.
        centre->addStretch(0);
        centre->addWidget(m_content, 1);
        centre->addStretch(0);
        scroll->setWidget(outer);
        scrolling = scroll;
    }

    OnboardingChromeShell::Inputs inputs;
    inputs.child = scrolling;
    // With no progress given the strip reads the walker state itself.
    m_strip = withProgress ? new OnboardingProgressStrip(0, 0) : new OnboardingProgressStrip(api);
    inputs.progressStrip = m_strip;
    inputs.showBack = false;
    inputs.showSkip = true;
    m_shell = new OnboardingChromeShell(std::move(inputs), this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_shell);
}

// Installs a new layout on the page, so the page must not have one yet: Qt refuses a second layout
// on the same widget. The frame becomes a child of the page and is destroyed with it.
ProposalPageFrame *ProposalPageFrame::mount(QWidget *page, const OnboardingWalkerApi &api, bool withProgress, Body body)
{
    auto *frame = new ProposalPageFrame(api, withProgress, body, page);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
    return frame;
}

void ProposalPageFrame::setProgress(const WalkerProgress &progress)
{
    m_strip->setProgress(progress.completed, progress.total);
}

// Leaves the column itself in place, so pointers from column() and content() stay valid, while
// pointers to the widgets that were in it must not be kept. With virtual rows there is no column
// and the call does nothing.
void ProposalPageFrame::clear()
{
    if (!m_column)
        return;
    while (QLayoutItem *item = m_column->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // The deletion waits for the event loop and the widget is still a child of the content
            // until then, so it is hidden at once to keep it from showing among the new widgets.
            w->hide();
            w->deleteLater();
        }
        // takeAt hands over ownership of the layout item, which is separate from the widget it
        // wraps, so it has to be deleted here.
        delete item;
    }
}

ProposalCheckBox::ProposalCheckBox(const QString &name, bool checked, QWidget *parent) : QCheckBox(parent)
{
    // The box carries no text of its own, so without this name a screen reader would have nothing
    // to say for it.
    setAccessibleName(name);
    setChecked(checked);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

// 18 + 4 = 22 each way, which leaves 2 around the centred box. The focus ring's rectangle in
// paintEvent reaches out by exactly that much, so a smaller hint would cut it off.
QSize ProposalCheckBox::sizeHint() const { return {Style::checkBox + 4, Style::checkBox + 4}; }

void ProposalCheckBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box((width() - Style::checkBox) / 2.0, (height() - Style::checkBox) / 2.0, Style::checkBox,
                     Style::checkBox);
    const QColor warm = AppTheme::accentAdapted(Style::warm(), this);
    if (isChecked()) {
        p.setPen(Qt::NoPen);
        // A fixed tick (a custom subject) keeps the accent.
        p.setBrush(warm);
        p.drawRoundedRect(box, 4, 4);
        QPen tick(Style::onBrand(), 2);
        tick.setCapStyle(Qt::RoundCap);
        tick.setJoinStyle(Qt::RoundJoin);
        p.setPen(tick);
        p.setBrush(Qt::NoBrush);
        QPainterPath path;
        // The three points of the tick are fractions of the box, so it scales with the box size.
        // In an 18 wide box they lie 4.5, 7.74 and 13.68 from the left edge.
        path.moveTo(box.left() + box.width() * 0.25, box.top() + box.height() * 0.52);
        path.lineTo(box.left() + box.width() * 0.43, box.top() + box.height() * 0.70);
        path.lineTo(box.left() + box.width() * 0.76, box.top() + box.height() * 0.32);
        p.drawPath(path);
    } else {
        p.setPen(QPen(AppTheme::bdrStrong(this), 1.5));
        p.setBrush(Qt::NoBrush);
        // Moved inwards by half of the 1.5 wide pen, so the outer edge of the stroke falls on the
        // box's edge and the empty box looks as large as the filled one.
        p.drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), 4, 4);
    }
    if (hasFocus())
        AppTheme::paintFocusRing(p, box.adjusted(-2, -2, 2, 2), 5, this);
}

// The colour functions are kept and called again at each paint, so whatever they capture has to
// live as long as this surface or until setColors replaces them. An empty function is allowed and
// paints nothing.
TapSurface::TapSurface(qreal radius, ColorFn fill, ColorFn border, QWidget *parent)
    : KitButton(parent), m_radius(radius), m_fill(std::move(fill)), m_border(std::move(border))
{
    setFocusPolicy(Qt::StrongFocus);
    QSizePolicy policy = sizePolicy();
    // Preferred in both directions lets a surrounding layout grow or shrink the surface from its
    // hint, and the height-for-width flag marks that wrapped text inside may need more height when
    // the width shrinks.
    policy.setHorizontalPolicy(QSizePolicy::Preferred);
    policy.setVerticalPolicy(QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Needed only to swap the functions themselves. When just the state they read has changed, a plain
// update() is enough to have them asked again.
void TapSurface::setColors(ColorFn fill, ColorFn border)
{
    m_fill = std::move(fill);
    m_border = std::move(border);
    update();
}

void TapSurface::setSquareBottom(bool square)
{
    m_squareBottom = square;
    update();
}

void TapSurface::setCleanCard(bool clean)
{
    m_clean = clean;
    update();
}

// The size comes from the layout placed inside the surface. Until one is set, the KitButton's own
// answers stand in, and hasHeightForWidth says no.
QSize TapSurface::sizeHint() const { return layout() ? layout()->sizeHint() : KitButton::sizeHint(); }
QSize TapSurface::minimumSizeHint() const { return layout() ? layout()->minimumSize() : KitButton::minimumSizeHint(); }
bool TapSurface::hasHeightForWidth() const { return layout() && layout()->hasHeightForWidth(); }
int TapSurface::heightForWidth(int width) const
{
    return layout() ? layout()->totalHeightForWidth(width) : KitButton::heightForWidth(width);
}

void TapSurface::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so the 1 wide border covers whole pixels instead of being
    // smeared over two. A 100 by 40 surface gets a box from 0.5, 0.5 to 99.5, 39.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    if (m_squareBottom) {
        // The rounded shape is drawn one radius too tall and then cut at the box. With radius 8
        // and a box 39 high it is 47 high, its lower curves begin at 39, and the cut leaves
        // straight lower corners.
        path.addRoundedRect(box.adjusted(0, 0, 0, m_radius), m_radius, m_radius);
        QPainterPath clip;
        clip.addRect(box);
        path = path.intersected(clip);
    } else {
        path.addRoundedRect(box, m_radius, m_radius);
    }
    if (m_clean) {
        // The decoration is given the box and not the path, and neither colour function is called
        // in this mode.
        AppTheme::paintDecoration(p, box, AppTheme::cleanCardDecorationThemed(this));
    } else {
        // A missing function yields an invalid colour, which the check below treats like a fully
        // transparent one: nothing is filled. The border follows the same rule.
        const QColor fill = m_fill ? m_fill(this) : QColor();
        if (fill.isValid() && fill.alpha() > 0)
            p.fillPath(path, fill);
        const QColor border = m_border ? m_border(this) : QColor();
        if (border.isValid() && border.alpha() > 0) {
            p.setPen(QPen(border, 1));
            p.drawPath(path);
        }
    }
    // Painted after fill and border so that it shows on top of them; the focus ring comes last for
    // the same reason. A disabled surface gets no hover overlay.
    if (isHovered() && isEnabled())
        paintHoverOverlay(p, m_radius);
    if (showsFocusRing())
        AppTheme::paintFocusRing(p, box, m_radius, this);
}

ProposalPill::ProposalPill(const QString &text, QColor tone, bool check, bool bold, QWidget *parent)
    : QLabel(text, parent), m_tone(tone), m_check(check), m_bold(bold)
{
    setTextFormat(Qt::PlainText);
    setAccessibleName(text);
}

// Must add up the same parts that paintEvent lays out: padding, the check with its gap if there is
// one, the text and the padding again, plus 2 spare pixels. With a check, the lead is 14 +
// AppTheme::space4.
QSize ProposalPill::sizeHint() const
{
    const QFont f = (m_bold ? Style::pill() : Style::pillSoft()).applyTo(font());
    const int lead = m_check ? Style::smallGlyph + AppTheme::space4 : 0;
    return {QFontMetrics(f).horizontalAdvance(text()) + lead + AppTheme::space8 * 2 + 2, 26};
}

void ProposalPill::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = m_tone;
    // Replaces the alpha on a copy, so m_tone stays as given for the text colour computed below.
    // 0.12 of 255 is about 31.
    fill.setAlphaF(Style::pillFill);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()), Style::cardRadius, Style::cardRadius);
    const QColor ink = AppTheme::toneText(m_tone, this);
    qreal x = AppTheme::space8;
    if (m_check) {
        LucideIcon::paint(p, QRectF(x, (height() - Style::smallGlyph) / 2.0, Style::smallGlyph, Style::smallGlyph),
                          Glyph::circleCheckBig, Style::smallGlyph, ink);
        // Moves the text past the check by the same lead that sizeHint reserved.
        x += Style::smallGlyph + AppTheme::space4;
    }
    p.setFont((m_bold ? Style::pill() : Style::pillSoft()).applyTo(font()));
    p.setPen(ink);
    p.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

namespace proposal_parts {

// Forwards to the plan pages' version, so both families of pages cut long texts alike.
QString capped(const QString &text) { return plan_parts::capped(text); }

// The colour is passed as a function rather than a value, so the label can work it out for itself
// as the widget it is drawn on.
QLabel *plain(const QString &text, const TextStyle &style, QColor (*color)(const QWidget *))
{
    auto *label = new ElegantSurfaceLabel(text, style, color);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

QWidget *heroHeader(const QString &title, const QString &subtitle)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("heroHeader"));
    auto *column = new QVBoxLayout(box);
    // The gap below the header is part of the header, so a page adds its first section directly
    // after it.
    column->setContentsMargins(0, 0, 0, AppTheme::space20);
    column->setSpacing(AppTheme::space4);
    QLabel *heading = plain(capped(title), Style::pageTitle(), AppTheme::txtPrimary);
    heading->setObjectName(QStringLiteral("pageTitle"));
    column->addWidget(heading);
    if (!subtitle.isEmpty()) {
        QLabel *line = plain(capped(subtitle), Style::body(), AppTheme::txtSecondary);
        line->setObjectName(QStringLiteral("pageSubtitle"));
        column->addWidget(line);
    }
    return box;
}

QWidget *errorView(const QString &heading, const QString &error, std::function<void()> onRetry)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("errorView"));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, Style::errorPad, 0, Style::errorPad);
    column->setSpacing(0);
    QLabel *title = plain(heading, Style::heading(), AppTheme::txtPrimary);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    column->addSpacing(AppTheme::space8);
    auto *detail = new ElidedText(capped(error), Style::body(), AppTheme::txtTertiary, 3);
    detail->setObjectName(QStringLiteral("errorText"));
    detail->setAlignment(Qt::AlignHCenter);
    // The visible text may be elided after three lines; the accessible name carries the whole
    // capped error.
    detail->setAccessibleName(capped(error));
    column->addWidget(detail);
    column->addSpacing(AppTheme::space20);
    auto *retry = new PrimaryButton(QStringLiteral("Retry"), std::move(onRetry));
    retry->setObjectName(QStringLiteral("retryButton"));
    column->addWidget(retry, 0, Qt::AlignHCenter);
    return box;
}

// A coroutine: moduleId is taken by value because the caller's string may be gone by the time the
// read ends. The api is held by reference and has to outlive the read.
QCoro::Task<std::optional<OwnSubstep>> readOwnSubstep(OnboardingWalkerApi &api, QWidget *page, QString moduleId,
                                                      bool needsSubstep)
{
    QPointer<QWidget> self(page);
    auto read = api.getState();
    const WalkerState state = co_await std::move(read);
    std::optional<OwnSubstep> own;
    // The page may have been destroyed while the read was suspended, so it is checked before it is
    // used. Only locals of the coroutine have been touched up to here.
    if (!self)
        co_return own;
    // With a current substep, only its module id counts and needsSubstep is ignored. Without one,
    // a page that needs a substep gives way, and any other page goes on with an empty config.
    const bool other = state.currentSubstep ? state.currentSubstep->moduleId != moduleId : needsSubstep;
    if (other) {
        // The page is also the timer's context object, so Qt drops the call if the page is
        // destroyed first, and the raw pointer in the capture is never used after that.
        QTimer::singleShot(0, page, [page] {
            if (page->isVisible())
                RoleBasedNavigation::go(page, walkerRoute);
        });
        co_return own;
    }
    own = OwnSubstep{state.currentSubstep ? state.currentSubstep->config : QJsonObject(), state.progress};
    co_return own;
}

// Qt applies this attribute to the widget's children as well, so a button inside the given widget
// would stop receiving clicks too.
void passTaps(QWidget *widget) { widget->setAttribute(Qt::WA_TransparentForMouseEvents); }

// The pointer must hold an exception, since rethrowing a null one is undefined behaviour.
QString failureText(std::exception_ptr failure)
{
    // An exception_ptr can't be inspected directly; throwing it again is the way to reach its
    // what(). Anything not derived from std::exception has no text and gets the fixed one.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

} // namespace proposal_parts

} // namespace solmek
