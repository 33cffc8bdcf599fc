#pragma once

#include "models/update_info.h"

#include <QWidget>

#include <optional>

class QStackedLayout;

namespace solmek {

class ElegantCard;
class ElegantSurfaceLabel;
class PrimaryButton;
class ProgressCardBody;

// What covers the whole window under the caption buttons while a forced update is pending: the
// version tile, "A required update is available", the version sentence, the release notes and
// "Check for Update". The download's progress, "Try again" and "Restart to update" show in it
// too, as the shell (and its card) is not on screen meanwhile.
class ForceUpdateBlocker : public QWidget {
    Q_OBJECT
public:
    explicit ForceUpdateBlocker(QWidget *parent = nullptr);

    // The forced update to describe (none: the version is not known).
    void setInfo(const std::optional<UpdateInfo> &info);
    const std::optional<UpdateInfo> &info() const { return m_info; }
    static QString sentenceFor(const std::optional<UpdateInfo> &info);

    ElegantSurfaceLabel *heading() const { return m_heading; }
    ElegantSurfaceLabel *sentence() const { return m_sentence; }
    // Hidden when the update has no notes.
    ElegantCard *notesCard() const { return m_notesCard; }
    ElegantSurfaceLabel *notes() const { return m_notes; }
    // Hidden while nothing is downloaded, ready or failed.
    ElegantCard *progressCard() const { return m_progressCard; }
    ProgressCardBody *progressBody() const { return m_progressBody; }
    PrimaryButton *ctaButton() const { return m_cta; }
    static QString ctaLabel() { return QStringLiteral("Check for Update"); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void followProgress();
    void doUpdate();

    std::optional<UpdateInfo> m_info;
    ElegantSurfaceLabel *m_heading = nullptr;
    ElegantSurfaceLabel *m_sentence = nullptr;
    ElegantCard *m_notesCard = nullptr;
    ElegantSurfaceLabel *m_notes = nullptr;
    ElegantCard *m_progressCard = nullptr;
    ProgressCardBody *m_progressBody = nullptr;
    PrimaryButton *m_cta = nullptr;
};

// Shows the child while no forced update is pending; once the update service says an update is
// forced, the blocker takes its place, built from the update known at that moment.
class ForceUpdateGate : public QWidget {
    Q_OBJECT
public:
    explicit ForceUpdateGate(QWidget *child, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    bool isBlocking() const;
    ForceUpdateBlocker *blocker() const { return m_blocker; }

private:
    void follow();

    QStackedLayout *m_stack = nullptr;
    QWidget *m_child = nullptr;
    ForceUpdateBlocker *m_blocker = nullptr;
};

} // namespace solmek
