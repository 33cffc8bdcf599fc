/*
 * Shows the artifact panel controller's state as a title line with a close button. The constructor
 * builds the row, and follow() copies the state into the label, once at the start and again on
 * each changed signal. The controller sits in a guarded pointer, so it may be null or be destroyed
 * before the panel.
 */
#include "theme/ui/artifact_panel/artifact_panel.h"

#include "services/artifact_panel/artifact_panel_controller.h"
#include "services/artifact_panel/open_artifact.h"
#include "theme/app_theme.h"
#include "theme/glyphs.h"
#include "theme/ui/glyph_button.h"
#include "utils/run_detached.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace solmek {

ArtifactPanel::ArtifactPanel(ArtifactPanelController *controller, double width, QWidget *parent)
    : QWidget(parent), m_controller(controller), m_width(width)
{
    setObjectName(QStringLiteral("artifactPanel"));
    setAccessibleName(QStringLiteral("Document panel"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(AppTheme::space16, AppTheme::space12, AppTheme::space12, AppTheme::space12);
    auto *header = new QHBoxLayout;
    m_title = new QLabel(this);
    m_title->setFont(AppTheme::labelMediumStrong().font());
    m_title->setTextInteractionFlags(Qt::NoTextInteraction);
    header->addWidget(m_title, 1);
    m_close = new GlyphButton(Glyph::x, tr("Close"), this);
    // The pointer is tested at each click, since the controller can go away while the panel lives.
    connect(m_close, &GlyphButton::clicked, this, [this] {
        if (m_controller)
            runDetached(m_controller->requestClose(), m_controller, QStringLiteral("ArtifactPanel"));
    });
    header->addWidget(m_close);
    column->addLayout(header);
    // Takes up the spare height, which keeps the header at the top.
    column->addStretch(1);
    if (controller)
        connect(controller, &ArtifactPanelController::changed, this, &ArtifactPanel::follow);
    // The signal tells of later changes only, so the state at construction is read here.
    follow();
}

// Only records the number panelWidth() returns; it neither resizes nor repaints.
void ArtifactPanel::setPanelWidth(double width) { m_width = width; }

void ArtifactPanel::follow()
{
    // The first state that holds wins: an open document hides a running load, and a load hides an
    // error. With none of them, or no controller, the title is empty.
    QString title;
    if (m_controller) {
        if (m_controller->current())
            title = m_controller->current()->title;
        else if (m_controller->isLoading())
            title = m_controller->loadingTitle().value_or(tr("Loading…"));
        else if (m_controller->error())
            title = *m_controller->error();
    }
    m_title->setText(title);
    m_title->setAccessibleName(title);
}

void ArtifactPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), AppTheme::panelSurface(this));
}

} // namespace solmek
