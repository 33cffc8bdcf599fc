#pragma once

#include "shell/app_scaffold.h"
#include "shell/menu_data.h"

#include <QPointer>

class QVBoxLayout;

namespace solmek {

class SetupMenuRow;
class TeamContextViewModel;

// The setup menu of the shell as a full page, for windows too narrow for the menu column: the
// same sections with their count chips, the input-stream entries once the counts are in, and
// only the entries the team member may open.
class MobileSetupPage : public AppScaffold {
    Q_OBJECT
public:
    static constexpr int sectionGap = 24;

    explicit MobileSetupPage(QWidget *parent = nullptr);

    // The sections as shown now: the extra entries once loaded, pruned by permission.
    QList<MenuSection> visibleSections() const;
    QList<SetupMenuRow *> rows() const;
    // Top to bottom: "section:<title>" and "item:<label>", with "=<count>" when a chip shows.
    QStringList rowsForTesting() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QList<MenuItem> dynamicItems() const;
    QWidget *section(const MenuSection &section, QWidget *parent);
    void onCountsChanged();
    void rebuild();

    QWidget *m_body = nullptr;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_content = nullptr;
    QPointer<TeamContextViewModel> m_team;
};

} // namespace solmek
