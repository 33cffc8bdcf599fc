/*
 * Lays out one card for each artifact and, when there are several, paints a vertical line down the
 * left edge. The constructor fixes the layout once, and showsLine() later decides from the number
 * of cards whether paintEvent() draws anything.
 */
#include "features/chat/artifact_card_stack.h"

#include "features/chat/artifact_message_card.h"
#include "theme/app_theme.h"

#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

namespace {
constexpr int kLineIndent = AppTheme::space12;
constexpr int kLineWidth = 1;
} // namespace

ArtifactCardStack::ArtifactCardStack(const QList<BoundArtifact> &artifacts, ArtifactPanelController *panel,
                                     QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The cards' shadow margins keep them 8 px apart.
    column->setSpacing(0);
    for (const BoundArtifact &artifact : artifacts)
        m_cards.append(new ArtifactMessageCard(artifact, panel, this));
    if (m_cards.size() == 1) {
        column->addWidget(m_cards.first(), 0, Qt::AlignLeft);
    } else {
        // Leaves a strip on the left for the line and its gap, so the children do not cover what
        // paintEvent() draws there. An empty list also takes this branch, harmlessly, and is
        // hidden below.
        column->setContentsMargins(kLineWidth + kLineIndent, 0, 0, 0);
        for (ArtifactMessageCard *card : m_cards) {
            card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            column->addWidget(card);
        }
    }
    if (m_cards.isEmpty())
        hide();
}

void ArtifactCardStack::paintEvent(QPaintEvent *)
{
    if (!showsLine())
        return;
    QPainter p(this);
    p.fillRect(QRect(0, 0, kLineWidth, height()), AppTheme::bdrHairline(this));
}

} // namespace solmek
