#pragma once

#include "kit/elegant_tone.h"

#include <QWidget>

namespace solmek {

class ElidedText;

// A small toned label: solid (tone fill, white text) or tinted (tone at alpha 0.12, tone text).
class ElegantToneChip : public QWidget {
    Q_OBJECT
public:
    ElegantToneChip(const QString &label, ElegantTone tone, bool solid = false, QWidget *parent = nullptr);

    void setLabel(const QString &label);
    QString label() const { return m_label; }
    void setTone(ElegantTone tone);
    ElegantTone tone() const { return m_tone; }
    void setSolid(bool solid);
    bool isSolid() const { return m_solid; }

    QColor fillColor() const;
    QColor textColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    ElegantTone m_tone;
    bool m_solid;
};

// A tag: its text on one line, cut with an ellipsis, on a capsule tinted in the scheme's primary
// colour.
class ElegantTagChip : public QWidget {
    Q_OBJECT
public:
    explicit ElegantTagChip(const QString &tag, QWidget *parent = nullptr);
    ElidedText *text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ElidedText *m_text = nullptr;
};

} // namespace solmek
