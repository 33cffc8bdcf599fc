#pragma once

#include <QWidget>

class QVariantAnimation;

namespace solmek {

// A rounded track with an indigo-to-violet fill over a share of it (clamped to 0..1), easing to
// a new share over 300 ms while shown. Named for assistive technology by its caption; its
// description says the figure.
class SetupProgressBar : public QWidget {
    Q_OBJECT
public:
    SetupProgressBar(const QString &name, int height, QWidget *parent = nullptr);

    void setTarget(qreal share);
    // Where the fill ends once it has eased there, 0..1.
    qreal target() const { return m_target; }
    bool isEasing() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVariantAnimation *m_anim = nullptr;
    qreal m_target = 0;
    qreal m_shown = 0;
};

} // namespace solmek
