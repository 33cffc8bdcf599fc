#pragma once

#include "kit/kit_button.h"
#include "models/supporter/supporter.h"

namespace solmek {

// One supporter of the list, painted in one piece: the avatar ringed in the status colour,
// the name, the e-mail, the level and status chips, the tags and a chevron. A press anywhere
// opens the supporter's sheet; assistive technology reads it as the name and the level.
class SupporterCard : public KitButton {
    Q_OBJECT
public:
    explicit SupporterCard(supporter::EnrichedSupporter row, QWidget *parent = nullptr);

    const supporter::EnrichedSupporter &row() const { return m_row; }
    QString initial() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    supporter::EnrichedSupporter m_row;
};

} // namespace solmek
