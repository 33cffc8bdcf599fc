#pragma once

#include "models/onboarding/pampering_hook.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QVBoxLayout;
class QVariantAnimation;

namespace solmek {

// One hook in a warm-tinted box, with "via <source>" under it when a source is given. Both
// texts are plain text.
class PamperingHookPill : public QWidget {
    Q_OBJECT
public:
    explicit PamperingHookPill(const PamperingHook &hook, QWidget *parent = nullptr);
    void setHook(const PamperingHook &hook);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_text = nullptr;
    QLabel *m_via = nullptr;
};

// The best few hooks at once, as pills that fade and rise into place once, the first time they
// are shown; a new list changes the pills in place without animating again. Takes no space at
// all when no hook qualifies.
class PamperingHookStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int maxShown = 3;
    static constexpr double minConfidence = 0.6;
    static constexpr int entranceMs = 220;

    explicit PamperingHookStrip(const QList<PamperingHook> &hooks, QWidget *parent = nullptr);

    // In order, those at 0.6 or more (never a NaN), stopping at the third one taken.
    static QList<PamperingHook> filterAndCap(const QList<PamperingHook> &hooks);
    void setHooks(const QList<PamperingHook> &hooks);
    const QList<PamperingHook> &kept() const { return m_kept; }
    // Whether the entrance has run (it runs once in the strip's life).
    bool hasEntered() const { return m_entered; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void sync();

    QList<PamperingHook> m_kept;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_column = nullptr;
    QPointer<QVariantAnimation> m_entrance;
    bool m_entered = false;
};

} // namespace solmek
