#pragma once

#include "models/update_progress.h"

#include <QWidget>

#include <optional>

class QVariantAnimation;

namespace solmek {

class ElegantCard;
class ElegantSurfaceLabel;
class GlyphButton;
class PrimaryButton;

// The thin download bar: a track across its width, filled from the left to the fraction (clamped
// to 0..1, none reads 0) and easing to a new fraction. Read by assistive technology as a
// progress bar with its value in percent.
class DownloadProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit DownloadProgressBar(QWidget *parent = nullptr);

    void setFraction(std::optional<double> fraction);
    // The fraction it is filled to once it has eased there, 0..1.
    double fraction() const { return m_target; }
    bool isEasing() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVariantAnimation *m_anim = nullptr;
    double m_target = 0;
    double m_shown = 0;
};

// What the download card shows for one progress value: the monogram and title, then the bar and
// percent, or the ready text with "Restart to update", or the failure with "Try again". The
// forced-update blocker shows it too, without the close icon. Empty (hidden) while idle or
// installing.
class ProgressCardBody : public QWidget {
    Q_OBJECT
public:
    explicit ProgressCardBody(bool dismissible, QWidget *parent = nullptr);

    // `version` is the available record's version, empty when none is known.
    void setProgress(const UpdateProgress &progress, const QString &version);
    const UpdateProgress &progress() const { return m_progress; }
    // Whether the progress has anything to show.
    static bool showsPhase(UpdatePhase phase);
    // The fraction as a whole percent, halves away from zero: "13%".
    static QString percentText(std::optional<double> fraction);

    QString title() const;
    QString text() const;
    ElegantSurfaceLabel *titleLabel() const { return m_title; }
    ElegantSurfaceLabel *textLabel() const { return m_text; }
    ElegantSurfaceLabel *percentLabel() const { return m_percent; }
    DownloadProgressBar *bar() const { return m_bar; }
    PrimaryButton *actionButton() const { return m_action; }
    GlyphButton *closeButton() const { return m_close; }

private:
    void onAction();

    UpdateProgress m_progress;
    bool m_dismissible = false;
    ElegantSurfaceLabel *m_title = nullptr;
    GlyphButton *m_close = nullptr;
    QWidget *m_barRow = nullptr;
    DownloadProgressBar *m_bar = nullptr;
    ElegantSurfaceLabel *m_percent = nullptr;
    ElegantSurfaceLabel *m_text = nullptr;
    PrimaryButton *m_action = nullptr;
};

// Drawn over everything in the shell: the card of a running, finished or failed update download,
// 16 px from the right and 80 px from the bottom. It follows the update service's progress.
class UpdateProgressCard : public QWidget {
    Q_OBJECT
public:
    explicit UpdateProgressCard(QWidget *parent = nullptr);

    ProgressCardBody *body() const { return m_body; }
    ElegantCard *card() const { return m_card; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void redraw();
    void place();

    ElegantCard *m_card = nullptr;
    ProgressCardBody *m_body = nullptr;
};

} // namespace solmek
