#pragma once

#include "models/bound_artifact.h"

#include <QList>
#include <QWidget>

namespace solmek {

class ArtifactMessageCard;
class ArtifactPanelController;

// The artifact cards under an assistant message: one card at its natural width, or several
// stretched and joined by a thin line on their left.
class ArtifactCardStack : public QWidget {
    Q_OBJECT
public:
    ArtifactCardStack(const QList<BoundArtifact> &artifacts, ArtifactPanelController *panel, QWidget *parent = nullptr);

    const QList<ArtifactMessageCard *> &cards() const { return m_cards; }
    bool showsLine() const { return m_cards.size() > 1; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<ArtifactMessageCard *> m_cards;
};

} // namespace solmek
