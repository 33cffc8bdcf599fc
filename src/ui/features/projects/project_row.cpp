/*
 * Builds the list row of a project once, in its constructor, from a copy of the project it is
 * given. The texts come from the project and ProjectsFormat, the sizes from ProjectsStyle, and the
 * finished column is handed to the card base as its child. A tap runs the callback passed in,
 * while a click on the button leaves the row as a signal. Nothing here updates the row later, so a
 * changed project needs a new row.
 */
#include "features/projects/project_row.h"

#include "features/projects/projects_format.h"
#include "features/projects/projects_style.h"
#include "kit/elegant_chip.h"
#include "kit/elided_text.h"
#include "kit/glyph_button.h"
#include "theme/glyphs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace solmek {

ProjectRow::ProjectRow(const Project &project, std::function<void()> open, QWidget *parent)
    : ElegantCard(parent), m_project(project)
{
    const ProjectsStyle style = ProjectsStyle::get();
    setObjectName(QStringLiteral("projectRow"));
    const QString status = projectStatusLabel(project.status);
    setAccessibleName(project.name + QStringLiteral(", ") + status);

    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(AppTheme::space6);

    auto *top = new QHBoxLayout;
    top->setSpacing(AppTheme::space8);
    m_name = new ElidedText(project.name, style.rowName, AppTheme::txtPrimary, 2, content);
    m_name->setObjectName(QStringLiteral("projectName"));
    top->addWidget(m_name, 1);
    m_chip = new ElegantToneChip(status, ProjectsFormat::statusTone(project.status), false, content);
    m_chip->setObjectName(QStringLiteral("projectStatus"));
    top->addWidget(m_chip, 0, Qt::AlignVCenter);
    m_manage = new GlyphButton(Glyph::ellipsisVertical, QStringLiteral("Manage ") + project.name, content);
    m_manage->setObjectName(QStringLiteral("projectManage"));
    m_manage->setToolTip(QStringLiteral("Manage"));
    m_manage->setTapRadius(AppTheme::space16);
    // The signal carries no project, so whoever connects to it must already know which project the
    // row shows.
    connect(m_manage, &QAbstractButton::clicked, this, &ProjectRow::manageRequested);
    top->addWidget(m_manage, 0, Qt::AlignVCenter);
    column->addLayout(top);

    // A brief of nothing but blanks trims to an empty text and gets no widget: m_brief stays null
    // and the column has no gap.
    if (project.brief && !project.brief->trimmed().isEmpty()) {
        m_brief = new ElidedText(project.brief->trimmed(), style.rowBrief, AppTheme::txtSecondary, 2, content);
        m_brief->setObjectName(QStringLiteral("projectBrief"));
        column->addWidget(m_brief);
    }
    if (const QString meta = ProjectsFormat::metaLine(project); !meta.isEmpty()) {
        m_meta = new ElidedText(meta, style.rowMeta, AppTheme::txtTertiary, 1, content);
        m_meta->setObjectName(QStringLiteral("projectMeta"));
        column->addWidget(m_meta);
    }
    setPadding(QMargins(style.rowPadding, style.rowPadding, style.rowPadding, style.rowPadding));
    setChild(content);
    setOnTap(std::move(open));
}

} // namespace solmek
