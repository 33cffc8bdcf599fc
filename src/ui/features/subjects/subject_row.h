#pragma once

#include "kit/elegant_card.h"
#include "kit/elegant_tone.h"
#include "models/subject.h"

#include <QJsonObject>
#include <QList>
#include <QPair>

namespace solmek {

class ElegantToneChip;
class ElidedText;
class GlyphButton;

namespace subject_texts {

// The aliases joined by ", ", cut to 77 characters and "…" when longer than 80.
QString aliasesPreview(const QStringList &aliases);
// The category's label and the tone of its chip.
QString categoryLabel(const Subject &subject);
ElegantTone categoryTone(const Subject &subject);
// The detail lines: "Matched" with the canonical id, then the metadata entries whose value is
// neither null nor blank text.
QList<QPair<QString, QString>> detailLines(const Subject &subject);
// One entry of the screen snapshot.
QJsonObject describe(const Subject &subject);
// "1 subject", "<n> subjects".
std::optional<QString> summary(const QList<Subject> &subjects);

} // namespace subject_texts

// One watched subject: name, category chip, aliases and, when it has any, details that a tap
// opens. With `canManage` its "More" menu (and its context menu) asks to stop watching it.
// Whether its details are open is kept by the list (`expanded`, expandedChanged), since a
// virtualised list builds the row again.
class SubjectRow : public ElegantCard {
    Q_OBJECT
public:
    SubjectRow(Subject subject, bool canManage, bool expanded = false, QWidget *parent = nullptr);

    const Subject &subject() const { return m_subject; }
    bool isExpanded() const { return m_expanded; }
    bool hasDetails() const { return m_details != nullptr; }

    ElidedText *nameText() const { return m_name; }
    ElegantToneChip *chip() const { return m_chip; }
    // Null when the subject has no aliases.
    ElidedText *aliasesText() const { return m_aliases; }
    // Null without "subjects_management".
    GlyphButton *moreButton() const { return m_more; }
    // Null when nothing can be opened.
    QWidget *details() const { return m_details; }

Q_SIGNALS:
    void moreRequested();
    void stopRequested();
    void expandedChanged(bool expanded);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void toggle();
    QWidget *buildDetails();

    Subject m_subject;
    bool m_canManage;
    bool m_expanded = false;
    ElidedText *m_name = nullptr;
    ElegantToneChip *m_chip = nullptr;
    ElidedText *m_aliases = nullptr;
    GlyphButton *m_more = nullptr;
    QWidget *m_details = nullptr;
};

} // namespace solmek
