#pragma once

#include "kit/kit_button.h"
#include "models/digest.h"

namespace solmek {

// One brief of the history: a tile (headphones once it has audio, else a newspaper), its
// name with the time at the line's end, two lines of its preview and a chevron. Read out as
// its name, day and time; the preview is its description.
class DigestCard : public KitButton {
    Q_OBJECT
public:
    DigestCard(const Digest &digest, const QString &day, QWidget *parent = nullptr);

    const QString &digestId() const { return m_id; }
    const QString &title() const { return m_title; }
    const QString &preview() const { return m_preview; }
    bool hasAudio() const { return m_hasAudio; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The texts as laid out at one width: the preview's lines and the title cut to fit beside
    // the time. A paint at the same width (the list scrolling, a hover) lays out nothing.
    struct Laid {
        qreal width = -1;
        qreal timeWidth = 0;
        QString title;
        QStringList lines;
    };
    const Laid &laidOut(qreal width) const;

    QString m_id;
    QString m_title;
    QString m_time;
    QString m_preview;
    bool m_hasAudio = false;
    mutable Laid m_laid;
};

} // namespace solmek
