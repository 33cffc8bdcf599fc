#pragma once

#include "kit/elegant_card.h"
#include "models/project.h"

#include <functional>

namespace solmek {

class ElegantToneChip;
class ElidedText;
class GlyphButton;

// One project of the list: name, status chip and its "Manage" button, the brief and the meta
// line. A tap opens the project; the button asks for the project's menu.
class ProjectRow : public ElegantCard {
    Q_OBJECT
public:
    ProjectRow(const Project &project, std::function<void()> open, QWidget *parent = nullptr);

    const Project &project() const { return m_project; }
    ElidedText *nameText() const { return m_name; }
    ElegantToneChip *statusChip() const { return m_chip; }
    GlyphButton *manageButton() const { return m_manage; }
    // Null when the project has no brief / nothing for the meta line.
    ElidedText *briefText() const { return m_brief; }
    ElidedText *metaText() const { return m_meta; }

Q_SIGNALS:
    void manageRequested();

private:
    Project m_project;
    ElidedText *m_name = nullptr;
    ElegantToneChip *m_chip = nullptr;
    GlyphButton *m_manage = nullptr;
    ElidedText *m_brief = nullptr;
    ElidedText *m_meta = nullptr;
};

} // namespace solmek
