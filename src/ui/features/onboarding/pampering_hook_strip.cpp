/*
 * Draws up to three hook pills and eases them in once. setHooks() filters the list and sync()
 * matches the pills to it, reusing those already there. The first show event with something to
 * show starts one animation, whose values drive a temporary graphics effect on the body. The
 * effect changes only the painting, so the layout has its final size from the start.
 */
#include "features/onboarding/pampering_hook_strip.h"

#include "features/onboarding/research_parts.h"
#include "features/onboarding/research_style.h"

#include <QEasingCurve>
#include <QGraphicsEffect>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace solmek {

namespace {

// A body 100 px tall starts 7 px low and is 3.5 px low at half progress.
constexpr qreal kSlideShare = 0.07;

// Paints its widget faded and shifted down by a share of its height: the entrance moves
// nothing in the layout around it.
class EntranceEffect : public QGraphicsEffect {
public:
    using QGraphicsEffect::QGraphicsEffect;
    void setProgress(qreal t)
    {
        m_t = t;
        update();
    }

protected:
    void draw(QPainter *painter) override
    {
        QPoint offset;
        // The body and its child pills arrive as one picture, so they fade and move together
        // instead of one by one.
        const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset);
        painter->save();
        painter->setOpacity(m_t);
        const qreal shift = (1.0 - m_t) * kSlideShare * boundingRect().height();
        painter->drawPixmap(QPointF(offset) + QPointF(0, shift), pixmap);
        painter->restore();
    }

private:
    qreal m_t = 0;
};

} // namespace

PamperingHookPill::PamperingHookPill(const PamperingHook &hook, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pamperingHookPill"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(AppTheme::space12, AppTheme::space8, AppTheme::space12, AppTheme::space8);
    column->setSpacing(AppTheme::space4);
    m_text = research_ui::plain(QString(), research_style::hookText(), this);
    research_ui::setMuted(m_text, &AppTheme::txtPrimary);
    column->addWidget(m_text);
    m_via = research_ui::plain(QString(), research_style::small(), this);
    research_ui::setMuted(m_via, &AppTheme::txtSecondary);
    column->addWidget(m_via);
    setHook(hook);
}

void PamperingHookPill::setHook(const PamperingHook &hook)
{
    m_text->setText(hook.text);
    m_text->setAccessibleName(hook.text);
    // A source of only spaces counts as none, and its line is hidden rather than left as a bare
    // "via".
    const QString source = hook.source.trimmed();
    m_via->setText(QStringLiteral("via ") + source);
    m_via->setAccessibleName(m_via->text());
    m_via->setVisible(!source.isEmpty());
}

void PamperingHookPill::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = AppTheme::accent();
    fill.setAlphaF(research_style::hookFillAlpha);
    QColor edge = AppTheme::accent();
    edge.setAlphaF(research_style::hookBorderAlpha);
    p.setPen(QPen(edge, 1));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), research_style::hookRadius,
                      research_style::hookRadius);
}

QList<PamperingHook> PamperingHookStrip::filterAndCap(const QList<PamperingHook> &hooks)
{
    QList<PamperingHook> kept;
    for (const PamperingHook &hook : hooks) {
        // NaN fails the comparison, so it is never kept.
        if (hook.confidence >= minConfidence)
            kept.append(hook);
        // Confidences 0.9, 0.5, 0.7, 0.6, 0.8 keep 0.9, 0.7 and 0.6; the last is never looked at,
        // since order decides and not the highest score.
        if (kept.size() == maxShown)
            break;
    }
    return kept;
}

PamperingHookStrip::PamperingHookStrip(const QList<PamperingHook> &hooks, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pamperingHookStrip"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The pills sit in a body of their own so that a single effect can cover them all.
    m_body = new QWidget(this);
    m_column = new QVBoxLayout(m_body);
    m_column->setContentsMargins(0, 0, 0, AppTheme::space16);
    m_column->setSpacing(AppTheme::space8);
    outer->addWidget(m_body);
    setHooks(hooks);
}

void PamperingHookStrip::setHooks(const QList<PamperingHook> &hooks)
{
    m_kept = filterAndCap(hooks);
    sync();
}

void PamperingHookStrip::sync()
{
    // Surplus pills go from the end, so going from three to one drops index 2 and then 1. takeAt()
    // only detaches the layout item, so the widget and the item are each deleted here.
    while (m_column->count() > m_kept.size()) {
        QLayoutItem *item = m_column->takeAt(m_column->count() - 1);
        delete item->widget();
        delete item;
    }
    for (qsizetype i = 0; i < m_kept.size(); ++i) {
        // The layout holds nothing but pills, which makes the cast valid and lets layout positions
        // match positions in m_kept.
        if (i < m_column->count())
            static_cast<PamperingHookPill *>(m_column->itemAt(int(i))->widget())->setHook(m_kept.at(i));
        else
            m_column->addWidget(new PamperingHookPill(m_kept.at(i), m_body));
    }
    // Nothing to show: no space at all.
    setVisible(!m_kept.isEmpty());
    updateGeometry();
}

// Without this the body's bottom margin would still ask for space when no pill is left.
QSize PamperingHookStrip::sizeHint() const { return m_kept.isEmpty() ? QSize(0, 0) : QWidget::sizeHint(); }
QSize PamperingHookStrip::minimumSizeHint() const
{
    return m_kept.isEmpty() ? QSize(0, 0) : QWidget::minimumSizeHint();
}

void PamperingHookStrip::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // An empty strip that is shown doesn't use up the entrance; it waits for the first showing
    // with pills.
    if (m_entered || m_kept.isEmpty())
        return;
    m_entered = true;
    auto *effect = new EntranceEffect(m_body);
    // The body takes ownership of the effect, so clearing it when the animation finishes also
    // deletes it.
    m_body->setGraphicsEffect(effect);
    auto *entrance = new QVariantAnimation(this);
    entrance->setDuration(entranceMs);
    entrance->setEasingCurve(QEasingCurve::OutCubic);
    entrance->setStartValue(0.0);
    entrance->setEndValue(1.0);
    connect(entrance, &QVariantAnimation::valueChanged, effect,
            [effect](const QVariant &value) { effect->setProgress(value.toReal()); });
    // Done: the body paints plainly again.
    connect(entrance, &QVariantAnimation::finished, m_body, [body = m_body] { body->setGraphicsEffect(nullptr); });
    m_entrance = entrance;
    // The animation deletes itself when it stops, and m_entrance, a QPointer, then turns null.
    entrance->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace solmek
