/*
 * Shows a body widget in a panel at the bottom of the window, over a blurred picture of what lies
 * behind it. showElegantSheetValue() takes that picture, pushes the sheet and waits for its
 * result, which pop() or a drag delivers through finish(). The panel's place comes from
 * layoutContent() alone: the rise animation, dragging and a changed body just update their state
 * and call it. On a theme change the picture is taken again, without the sheet in it.
 */
#include "kit/elegant_modal_sheet.h"

#include "kit/elided_text.h"
#include "state/modal_presence.h"
#include "theme/app_theme.h"
#include "theme/shadow_painter.h"
#include "theme/styles/scrim_style.h"

#include <QGraphicsBlurEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace solmek {
namespace {

constexpr int sheetRadius = 16;
constexpr int grabTop = 12;
constexpr int grabWidth = 36;
constexpr int grabHeight = 4;
constexpr int bodyInset = 16;
constexpr int riseMs = 250;

// The sheet's box: bgCard, rounded top corners, grab bar.
class SheetPanel : public QWidget {
public:
    explicit SheetPanel(QWidget *parent) : QWidget(parent)
    {
        // The corners outside the rounded path stay unpainted, so the blurred picture shows there.
        setAttribute(Qt::WA_NoSystemBackground);
        connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, qOverload<>(&QWidget::update));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = rect();
        p.fillPath(ShadowPainter::roundedPath(r, sheetRadius, sheetRadius, 0, 0), AppTheme::bgCard(this));
        const QRectF bar((r.width() - grabWidth) / 2, grabTop, grabWidth, grabHeight);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(AppTheme::bdrMedium(this), 0.5));
        p.drawRoundedRect(bar, 2, 2);
    }
};

// A 1 px line of black at 4 % in both modes.
class SheetDivider : public QWidget {
public:
    explicit SheetDivider(QWidget *parent) : QWidget(parent) { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), AppTheme::blackAt(0.04));
    }
};

// Renders the picture through a temporary scene, which owns the item and, through it, the effect.
// The scene works in logical units, hence the division: 1600 x 1200 pixels at ratio 2 are drawn as
// 800 x 600, and the result still has 1600 x 1200 pixels.
QImage blurred(const QImage &source, qreal radius)
{
    if (source.isNull())
        return source;
    QGraphicsScene scene;
    auto *item = scene.addPixmap(QPixmap::fromImage(source));
    auto *blur = new QGraphicsBlurEffect();
    blur->setBlurRadius(radius);
    blur->setBlurHints(QGraphicsBlurEffect::QualityHint);
    item->setGraphicsEffect(blur);
    QImage out(source.size(), QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(source.devicePixelRatio());
    out.fill(Qt::transparent);
    QPainter p(&out);
    scene.render(&p, QRectF(QPointF(0, 0), QSizeF(source.size()) / source.devicePixelRatio()),
                 QRectF(QPointF(0, 0), QSizeF(source.size()) / source.devicePixelRatio()));
    return out;
}

} // namespace

ElegantModalSheet::ElegantModalSheet(QWidget *body, const ElegantSheetOptions &options, QWidget *parent)
    : OverlayEntry(parent), m_body(body)
{
    // paintBarrier() draws the picture and its own tint instead of this colour.
    setBarrierColor(ScrimStyle::clear().color);
    if (options.title)
        setAccessibleName(*options.title);

    m_panel = new SheetPanel(this);
    m_panel->installEventFilter(this);
    auto *column = new QVBoxLayout(m_panel);
    // headerHeight() repeats this margin, the title's margins and the divider's 1 px by hand, so a
    // change here has to be made there too.
    column->setContentsMargins(0, grabTop + grabHeight, 0, 0);
    column->setSpacing(0);
    if (options.title) {
        auto *titleBox = new QVBoxLayout();
        titleBox->setContentsMargins(16, 12, 16, 12);
        m_title = new ElidedText(*options.title, AppTheme::sectionCaption(), &AppTheme::txtPrimary, 0, m_panel);
        titleBox->addWidget(m_title);
        column->addLayout(titleBox);
        column->addWidget(new SheetDivider(m_panel));
    }
    if (body) {
        if (options.scrollable) {
            m_scroll = new QScrollArea(m_panel);
            m_scroll->setFrameShape(QFrame::NoFrame);
            m_scroll->setWidgetResizable(true);
            m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            m_scroll->viewport()->setAutoFillBackground(false);
            auto *inset = new QWidget();
            inset->setAutoFillBackground(false);
            auto *insetLayout = new QVBoxLayout(inset);
            insetLayout->setContentsMargins(bodyInset, bodyInset, bodyInset, bodyInset);
            insetLayout->addWidget(body);
            m_scroll->setWidget(inset);
            // setWidget turns background filling on; the sheet's own fill shows through.
            inset->setAutoFillBackground(false);
            m_scroll->setAutoFillBackground(false);
            column->addWidget(m_scroll, 1);
        } else {
            auto *insetLayout = new QVBoxLayout();
            insetLayout->setContentsMargins(bodyInset, bodyInset, bodyInset, bodyInset);
            // The nested layout belongs to no widget yet, so the body gets its owner here.
            body->setParent(m_panel);
            insetLayout->addWidget(body);
            column->addLayout(insetLayout, 1);
        }
    }
    setContent(m_panel);

    // What lies behind takes the new mode first; the picture of it is taken after that.
    connect(ThemeNotifier::instance(), &ThemeNotifier::themeChanged, this, [this] {
        // Before the first capture m_backdropWindow is null and the call does nothing. A sheet
        // deleted in the meantime drops the queued call.
        QMetaObject::invokeMethod(
            this, [this] { captureBackdrop(m_backdropWindow); }, Qt::QueuedConnection);
    });

    m_rise = new QVariantAnimation(this);
    m_rise->setDuration(riseMs);
    m_rise->setEasingCurve(QEasingCurve::OutCubic);
    m_rise->setStartValue(0.0);
    m_rise->setEndValue(1.0);
    connect(m_rise, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_riseProgress = v.toReal();
        layoutContent();
    });
    m_rise->start();
}

void ElegantModalSheet::pop(const QWidget *bodyOrChild, const QVariant &value)
{
    // Goes outwards from one enclosing entry to the next and finishes the first that is a sheet.
    // Other entries on the way are left open, and if no sheet is found nothing happens.
    for (auto *entry = OverlayEntry::enclosing(bodyOrChild); entry;
         entry = OverlayEntry::enclosing(entry->parentWidget())) {
        if (auto *sheet = qobject_cast<ElegantModalSheet *>(entry)) {
            sheet->finish(value.isValid() ? std::optional<QVariant>(value) : std::nullopt);
            return;
        }
    }
}

void ElegantModalSheet::captureBackdrop(QWidget *window)
{
    if (!window)
        return;
    m_backdropWindow = window;
    // The window and its layers below this sheet; the sheet itself and what lies above it
    // (later entries, toasts) stay out, so a picture taken again while shown holds no sheet.
    const qreal dpr = window->devicePixelRatioF();
    QImage picture((QSizeF(window->size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(dpr);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        // The window is drawn without its children, because the loop below adds them one by one in
        // stacking order and has to stop at this sheet. At the first capture the sheet isn't
        // pushed yet, so the loop runs to the end.
        window->render(&p, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        for (QObject *child : window->children()) {
            if (child == this)
                break;
            auto *w = qobject_cast<QWidget *>(child);
            if (w && !w->isWindow() && w->isVisible())
                w->render(&p, w->pos(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        }
    }
    // Gaussian blur of 8 (as a radius of about twice the sigma).
    m_backdrop = blurred(picture, 16);
    update();
}

// Without a title this is 12 + 4 = 16. A title 20 high adds 12 + 20 + 12 and 1 for the divider,
// which makes 61. The 32 is the title's left and right margin.
int ElegantModalSheet::headerHeight(int width) const
{
    int h = grabTop + grabHeight;
    if (m_title)
        h += 12 + m_title->heightForWidth(width - 32) + 12 + 1;
    return h;
}

void ElegantModalSheet::layoutContent()
{
    if (!m_panel)
        return;
    const int w = std::min(maxWidth, width());
    int bodyNatural = 0;
    if (m_body) {
        const int inner = w - 2 * bodyInset;
        // A body whose height doesn't depend on its width gives -1 here and so loses to the hint
        // below.
        const int hfw = m_body->hasHeightForWidth() ? m_body->heightForWidth(inner) : -1;
        const int hint =
            std::max({m_body->sizeHint().height(), m_body->minimumSizeHint().height(), m_body->minimumHeight()});
        bodyNatural = std::max(hfw, hint) + 2 * bodyInset;
    }
    // A body too tall for the window is held to the window's height; a scrollable one then scrolls
    // inside the panel.
    const int h = std::min(headerHeight(w) + bodyNatural, height());
    const int restY = height() - h;
    // In a window 800 high a sheet of 300 rests at 500. It starts at 800, just out of sight, and
    // is at 650 when the progress is 0.5. Dragging down by 40 puts it at 540, while an upward drag
    // counts as 0 and can't lift it off the bottom edge.
    const int y = restY + int(std::lround((1.0 - m_riseProgress) * h)) + std::max(0, m_dragOffset);
    m_panel->setGeometry((width() - w) / 2, y, w, h);
}

void ElegantModalSheet::paintBarrier(QPainter &painter)
{
    // The picture is stretched to the current size, so it still covers the sheet's area after a
    // resize.
    if (!m_backdrop.isNull())
        painter.drawImage(QRectF(rect()), m_backdrop);
    painter.fillRect(rect(), ScrimStyle::sheet().color);
}

bool ElegantModalSheet::eventFilter(QObject *watched, QEvent *event)
{
    // Dragging the sheet down past a quarter of its height closes it.
    if (watched == m_panel) {
        switch (event->type()) {
        case QEvent::LayoutRequest:
            // The body changed what it needs (a row shown, a message under a button): the
            // sheet takes its new height instead of cutting the body.
            layoutContent();
            break;
        case QEvent::MouseButtonPress: {
            auto *e = static_cast<QMouseEvent *>(event);
            // A press that a child widget accepts isn't passed up to the panel, so it starts no
            // drag.
            if (e->button() == Qt::LeftButton) {
                m_dragStartY = int(e->globalPosition().y());
                m_dragOffset = 0;
                return true;
            }
            break;
        }
        case QEvent::MouseMove:
            if (m_dragStartY >= 0) {
                // Global coordinates are needed because the panel moves with the pointer, which
                // would shift a position measured inside it.
                m_dragOffset = int(static_cast<QMouseEvent *>(event)->globalPosition().y()) - m_dragStartY;
                layoutContent();
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (m_dragStartY >= 0) {
                // For a panel 300 high the limit is 75: letting go at 75 puts the sheet back, at
                // 76 it closes.
                const bool close = m_dragOffset > m_panel->height() / 4;
                m_dragStartY = -1;
                m_dragOffset = 0;
                if (close)
                    finish(std::nullopt);
                else
                    layoutContent();
                return true;
            }
            break;
        default: break;
        }
    }
    return OverlayEntry::eventFilter(watched, event);
}

QCoro::Task<std::optional<QVariant>> showElegantSheetValue(QWidget *context, QWidget *body, ElegantSheetOptions options)
{
    ModalPresenceScope modal;
    OverlayHost *host = OverlayHost::of(context);
    if (!host) {
        // No sheet will take the body over, so it is deleted here; the caller gives it away in
        // both cases.
        delete body;
        co_return std::nullopt;
    }
    auto *sheet = new ElegantModalSheet(body, options);
    // Has to come before push(), while the window doesn't hold the sheet yet.
    sheet->captureBackdrop(host->window());
    // Taken before push(), so the result is in hand before the sheet can be closed. The sheet
    // pointer isn't used after the wait.
    auto result = sheet->result();
    host->push(sheet);
    auto awaited = co_await std::move(result);
    co_return awaited;
}

} // namespace solmek
