#pragma once

#include "shell/app_scaffold.h"

#include <QList>

namespace solmek {

class SettingsMenuRow;

// The settings hub of narrow windows: one row per settings area, each pushing its page (a wide
// window goes on to the first section beside the settings menu instead).
class SettingsPage : public AppScaffold {
    Q_OBJECT
public:
    struct Entry {
        char32_t glyph;
        QString title;
        QString subtitle;
        QString route;
    };
    static QList<Entry> entries();

    explicit SettingsPage(QWidget *parent = nullptr);

    QList<SettingsMenuRow *> rows() const { return m_rows; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<SettingsMenuRow *> m_rows;
};

} // namespace solmek
