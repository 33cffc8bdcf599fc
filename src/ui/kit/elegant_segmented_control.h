#pragma once

#include "kit/kit_button.h"

#include <QList>
#include <QVariant>
#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace solmek {

struct ElegantSegmentedOption {
    QVariant value;
    QString label;
};

// One segment: a transparent button over the track, checked when selected.
class ElegantSegment : public KitButton {
    Q_OBJECT
public:
    ElegantSegment(const QString &label, QWidget *parent = nullptr);
    void setSelectedSegment(bool selected);
    bool isSelectedSegment() const { return m_selected; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_selected = false;
};

// A pill of equal-width segments with a sliding thumb. Keeps no state: a tap (also on the
// selected segment) calls onChanged, and the page passes the new value back.
class ElegantSegmentedControl : public QWidget {
    Q_OBJECT
public:
    ElegantSegmentedControl(QList<ElegantSegmentedOption> options, QVariant value,
                            std::function<void(const QVariant &)> onChanged, QWidget *parent = nullptr);

    void setValue(const QVariant &value);
    QVariant value() const { return m_value; }
    // The first option equal to the value, else 0.
    int selectedIndex() const;
    // Widest label in the selected style plus 40.
    int segmentWidth() const { return m_segmentWidth; }
    QList<ElegantSegment *> segments() const { return m_segments; }
    qreal thumbX() const { return m_thumbX; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr int kPadding = 4;
    static constexpr qreal kInnerHeight = 32.8;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutSegments();
    void syncSelection(bool animate);

    QList<ElegantSegmentedOption> m_options;
    QVariant m_value;
    std::function<void(const QVariant &)> m_onChanged;
    QList<ElegantSegment *> m_segments;
    int m_segmentWidth = 0;
    qreal m_thumbX = 0;
    QVariantAnimation *m_thumbAnim = nullptr;
};

} // namespace solmek
