/*
 * Draws and animates the shared pieces of a set-up wizard: a segmented progress bar, a sliding
 * pager, an error box and a status area that switches between spinner and error. The pager keeps a
 * target index and a fractional offset; the animation moves the offset, and one layout routine
 * derives each page's position and visibility from both. The status area holds no state of its own
 * beyond what its two children show, so callers pass it both values on each change. The bar and
 * the error box also answer assistive technology, through a factory registered when the first of
 * them is constructed.
 */
#include "features/connections/connector_wizard_parts.h"

#include "kit/elegant_surface_label.h"
#include "kit/painted_glyph.h"
#include "kit/progress_indicator.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace solmek {

namespace {

constexpr int kSegmentGap = AppTheme::space6;

// Speaks in steps counted from 1 while the widget counts from 0: on a bar of three segments,
// current 0 is reported as value 1 in the range 1 to 3.
class ProgressAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ProgressAccessible(WizardProgress *bar) : QAccessibleWidget(bar, QAccessible::ProgressBar) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast to the second base must come before the conversion to void*, since that base
        // lies at a different address within the object.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name || t == QAccessible::Value)
            return bar()->text();
        return QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return bar()->current() + 1; }
    // The value is read-only to assistive technology; only setCurrent moves the bar.
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override { return bar()->count(); }
    QVariant minimumValue() const override { return 1; }
    QVariant minimumStepSize() const override { return 1; }

private:
    WizardProgress *bar() const { return static_cast<WizardProgress *>(widget()); }
};

class ErrorBoxAccessible : public QAccessibleWidget {
public:
    explicit ErrorBoxAccessible(WizardErrorBox *box) : QAccessibleWidget(box, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<WizardErrorBox *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
    // With no children reported, the icon and label are not offered as separate elements, and the
    // box reads as one text.
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
};

// Returning null for other objects lets Qt go on to its remaining factories.
QAccessibleInterface *partsAccessibleFactory(const QString &, QObject *object)
{
    if (auto *bar = qobject_cast<WizardProgress *>(object))
        return new ProgressAccessible(bar);
    if (auto *box = qobject_cast<WizardErrorBox *>(object))
        return new ErrorBoxAccessible(box);
    return nullptr;
}

void installFactory()
{
    // A function-local static is initialised once, so the registration runs a single time however
    // many widgets call this.
    static const bool installed = (QAccessible::installFactory(partsAccessibleFactory), true);
    Q_UNUSED(installed);
}

} // namespace

// ---- WizardProgress

WizardProgress::WizardProgress(int count, QWidget *parent) : QWidget(parent), m_count(std::max(1, count))
{
    installFactory();
    setObjectName(QStringLiteral("wizardProgress"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(kHeight);
}

void WizardProgress::setCurrent(int step)
{
    // The constructor keeps the count at 1 or more, so the upper bound cannot drop below 0, which
    // std::clamp relies on. With three segments, step 5 becomes 2.
    step = std::clamp(step, 0, m_count - 1);
    if (step == m_current)
        return;
    m_current = step;
    update();
    // Sends the same 1-based number that currentValue reports.
    QAccessibleValueChangeEvent event(this, m_current + 1);
    QAccessible::updateAccessibility(&event);
}

QString WizardProgress::text() const
{
    return QStringLiteral("Step ") + QString::number(m_current + 1) + QStringLiteral(" of ") + QString::number(m_count);
}

QSize WizardProgress::sizeHint() const { return {m_count * (kSegmentGap * 4), kHeight}; }

void WizardProgress::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // There is one gap fewer than segments, so three segments share the width less two gaps.
    // Dividing by a qreal keeps the fraction, and the last segment ends at the right edge.
    const qreal segment = (width() - kSegmentGap * (m_count - 1)) / qreal(m_count);
    for (int i = 0; i < m_count; ++i) {
        const QRectF box(i * (segment + kSegmentGap), 0, segment, height());
        painter.setBrush(isFilled(i) ? AppTheme::accent() : AppTheme::bdrLight(this));
        painter.drawRoundedRect(box, height() / 2.0, height() / 2.0);
    }
}

// ---- WizardPager

WizardPager::WizardPager(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("wizardPager"));
    m_slide = new QVariantAnimation(this);
    m_slide->setDuration(kSlideMs);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_offset = value.toDouble();
        place();
    });
    // Runs when a slide reaches its end, not when moveTo cuts it short. The animation has stopped
    // by then, so this second layout hides the page that was left before pageChanged is sent.
    connect(m_slide, &QVariantAnimation::finished, this, [this] {
        m_offset = m_index;
        place();
        Q_EMIT pageChanged(m_index);
    });
}

void WizardPager::addPage(QWidget *page)
{
    page->setParent(this);
    m_pages.append(page);
    place();
}

QWidget *WizardPager::page(int index) const
{
    return index >= 0 && index < m_pages.size() ? m_pages.at(index).data() : nullptr;
}

void WizardPager::moveTo(int index)
{
    // Asking for the current page does nothing at rest, but during a slide it restarts the
    // animation towards that page.
    if (index < 0 || index >= m_pages.size() || (index == m_index && !isSliding()))
        return;
    m_index = index;
    m_slide->stop();
    // Starts from where the pages are now, so a slide turned back at offset 0.6 runs from 0.6 to 0
    // without a jump.
    m_slide->setStartValue(m_offset);
    m_slide->setEndValue(qreal(index));
    m_slide->start();
    // The page slid to is there from the first frame on.
    place();
}

bool WizardPager::isSliding() const { return m_slide->state() == QAbstractAnimation::Running; }

// Positions are multiples of the width, so they are recomputed on each resize, even during a
// slide.
void WizardPager::resizeEvent(QResizeEvent *) { place(); }

void WizardPager::place()
{
    for (int i = 0; i < m_pages.size(); ++i) {
        QWidget *page = m_pages.at(i);
        // A null page is skipped but keeps its slot, so the others stay in place.
        if (!page)
            continue;
        // At offset 0.25 in a pager 400 wide, page 0 sits at -100 and page 1 at 300.
        const qreal x = (i - m_offset) * width();
        const bool inView = x > -width() && x < width();
        page->setGeometry(int(std::lround(x)), 0, width(), height());
        // The page being left stays hidden to focus and assistive technology once out of view.
        page->setVisible(i == m_index || (inView && isSliding()));
    }
}

// ---- WizardErrorBox

WizardErrorBox::WizardErrorBox(QWidget *parent) : QWidget(parent)
{
    installFactory();
    setObjectName(QStringLiteral("wizardErrorBox"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(AppTheme::space12, AppTheme::space12, AppTheme::space12, AppTheme::space12);
    row->setSpacing(AppTheme::space8);
    auto *icon = new PaintedGlyph(Glyph::circleAlert, AppTheme::space16 + AppTheme::space2, AppTheme::schemeError());
    row->addWidget(icon, 0, Qt::AlignTop);
    m_label = new ElegantSurfaceLabel(QString(), AppTheme::labelMedium(),
                                      [](const QWidget *) { return AppTheme::schemeError(); });
    m_label->setWordWrap(true);
    m_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(m_label, 1);
}

void WizardErrorBox::setText(const QString &text)
{
    m_label->setText(text);
    setAccessibleName(text);
}

QString WizardErrorBox::text() const { return m_label->text(); }

void WizardErrorBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = AppTheme::schemeError();
    fill.setAlphaF(0.08);
    QColor border = AppTheme::schemeError();
    border.setAlphaF(0.35);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    // The half-pixel inset centres the one-pixel border on whole pixels, inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppTheme::radiusMenu, AppTheme::radiusMenu);
}

// ---- WizardStatusArea

WizardStatusArea::WizardStatusArea(const QString &busyText, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("wizardStatusArea"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, AppTheme::space8, 0, 0);
    column->setSpacing(AppTheme::space12);

    m_busy = new QWidget(this);
    auto *busyColumn = new QVBoxLayout(m_busy);
    busyColumn->setContentsMargins(0, 0, 0, 0);
    busyColumn->setSpacing(AppTheme::space8);
    auto *spinner = new CircularLoader(m_busy);
    spinner->setColor(AppTheme::accent());
    busyColumn->addWidget(spinner, 0, Qt::AlignHCenter);
    auto *text = new ElegantSurfaceLabel(
        busyText, AppTheme::bodySmall(), [](const QWidget *w) { return AppTheme::txtSecondary(w); }, m_busy);
    text->setAlignment(Qt::AlignHCenter);
    busyColumn->addWidget(text, 0, Qt::AlignHCenter);
    column->addWidget(m_busy);

    m_errorBox = new WizardErrorBox(this);
    column->addWidget(m_errorBox);
    follow(false, std::nullopt);
}

// Without an error the box keeps its old text and is only hidden. The whole area hides when there
// is neither work nor error, so it takes no room in a layout.
void WizardStatusArea::follow(bool busy, const std::optional<QString> &error)
{
    m_busy->setVisible(busy);
    if (error)
        m_errorBox->setText(*error);
    m_errorBox->setVisible(error.has_value());
    setVisible(busy || error.has_value());
}

// isHidden reads the widget's own flag, so the answer holds even while a parent is not shown;
// isVisible would be false then.
bool WizardStatusArea::isBusyShown() const { return !m_busy->isHidden(); }
bool WizardStatusArea::isErrorShown() const { return !m_errorBox->isHidden(); }

} // namespace solmek
