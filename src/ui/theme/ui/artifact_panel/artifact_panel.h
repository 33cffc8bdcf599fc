#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;

namespace solmek {

class ArtifactPanelController;
class GlyphButton;

// The side panel at the width the shell's slot gives it: the open document's title (or what is
// loading, or the load failure) and a close button. The document views come with the panel's own
// issue; the close button already asks about unsaved edits through the controller.
class ArtifactPanel : public QWidget {
    Q_OBJECT
public:
    ArtifactPanel(ArtifactPanelController *controller, double width, QWidget *parent = nullptr);

    void setPanelWidth(double width);
    double panelWidth() const { return m_width; }
    QLabel *titleLabel() const { return m_title; }
    GlyphButton *closeButton() const { return m_close; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void follow();

    QPointer<ArtifactPanelController> m_controller;
    double m_width = 0;
    QLabel *m_title = nullptr;
    GlyphButton *m_close = nullptr;
};

} // namespace solmek
