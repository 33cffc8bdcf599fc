#pragma once

#include "models/strategy_draft_payload_v1.h"

#include <QWidget>

namespace solmek {

class PageScaffold;
class StrategyDraftRatificationCardV3;
class LabTapSurface;

// One entry of the strategy card gallery: the chip's label, the card's payload and a note.
struct StrategyCardFixture {
    QString label;
    StrategyDraftPayloadV1 payload;
    QString notes;
};

// Development gallery of the strategy draft ratification card over fixed drafts; reached by its
// path only. Nothing is loaded, stored or sent: the card's buttons show a short snack bar.
class StrategyCardGalleryPage : public QWidget {
    Q_OBJECT
public:
    explicit StrategyCardGalleryPage(QWidget *parent = nullptr);

    // The two fixtures, made once.
    static const QList<StrategyCardFixture> &fixtures();

    int selectedIndex() const { return m_index; }
    QList<LabTapSurface *> chips() const { return m_chips; }
    StrategyDraftRatificationCardV3 *card() const { return m_card; }
    // The note box; null when the fixture's note is blank.
    QWidget *notesBox() const { return m_notes; }

private:
    void select(int index);

    int m_index = 0;
    QList<LabTapSurface *> m_chips;
    QWidget *m_cardHost = nullptr;
    StrategyDraftRatificationCardV3 *m_card = nullptr;
    QWidget *m_notes = nullptr;
    PageScaffold *m_scaffold = nullptr;
};

} // namespace solmek
