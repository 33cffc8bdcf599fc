#pragma once

#include "models/screen_snapshot.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <QWidget>

namespace solmek {

class ElegantAccordion;
class TextActionButton;

// The head of a conversation that started from a page: "Started from … at …", unfolding to the
// widgets that were on screen, each with its summary and first three preview titles.
class ScreenSnapshotAccordion : public QWidget {
    Q_OBJECT
public:
    explicit ScreenSnapshotAccordion(ScreenSnapshot snapshot, QWidget *parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    bool isModuleExpanded(int index) const { return m_moduleExpanded.value(index); }
    void setModuleExpanded(int index, bool expanded);
    QString headerText() const;
    ElegantAccordion *accordion() const { return m_accordion; }
    // The "Show n more" toggles, one per module (null where a module has none).
    const QList<TextActionButton *> &moduleToggles() const { return m_toggles; }
    // The bullet texts shown now, module by module.
    QList<QStringList> shownBullets() const;

    static QString sourceLabel(const QString &source);
    static QString formatTimestamp(const QString &capturedAt, const QDateTime &now = QDateTime::currentDateTime());
    static QStringList previewItemTitles(const QJsonObject &envelope);
    // "3 items", "1 item".
    static QString itemCountText(int count);

Q_SIGNALS:
    void stateChanged();

private:
    void buildBody();

    ScreenSnapshot m_snapshot;
    bool m_expanded = false;
    QList<bool> m_moduleExpanded;
    ElegantAccordion *m_accordion = nullptr;
    QWidget *m_body = nullptr;
    QList<TextActionButton *> m_toggles;
    QList<QStringList> m_bullets;
};

} // namespace solmek
