#pragma once

#include "models/onboarding/pampering_hook.h"

#include <QList>
#include <QWidget>

namespace solmek {

// One hook in an accent-tinted box, with "via <source>" under it when a source is given.
class PamperingHookPill : public QWidget {
    Q_OBJECT
public:
    explicit PamperingHookPill(const PamperingHook &hook, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A few hooks at once, as pills that fade and slide in when first shown; nothing (hidden) when
// none passes the filter.
class PamperingHookStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int maxShown = 3;

    PamperingHookStrip(const QList<PamperingHook> &hooks, double minConfidence, QWidget *parent = nullptr);

    // In order, those at or above the minimum, at most three.
    static QList<PamperingHook> filterAndCap(const QList<PamperingHook> &hooks, double minConfidence);
    const QList<PamperingHook> &kept() const { return m_kept; }

private:
    QList<PamperingHook> m_kept;
};

} // namespace solmek
