#pragma once

#include "models/widget_preview.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QList>
#include <QSet>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace solmek {

// A tile's memory captures ("From our chats — keep these?") or tracker warnings ("Tracking
// Health"). A row opens its sheet; once the sheet answers the row leaves at once (the set of
// handled ids lives with the section, never written back to the card) and the change action
// runs; the last one answered takes the heading with it.
class ReviewSection : public QWidget {
    Q_OBJECT
public:
    enum class Kind { memory, tracking };

    ReviewSection(Kind kind, QList<HomeWidgetPreviewItem> items, QColor accent, std::function<void()> onChanged,
                  QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    const QSet<QString> &handledIds() const { return m_handled; }
    // Opens the sheet of the row with that id, as a press on it does.
    void open(const QString &itemId);

    // What the sheets are given, read from a row's meta.
    static QString textToReview(const HomeWidgetPreviewItem &item);
    static std::optional<QString> subjectNameOf(const HomeWidgetPreviewItem &item);
    static QString severityOf(const HomeWidgetPreviewItem &item);
    static std::optional<QString> lastErrorOf(const HomeWidgetPreviewItem &item);

private:
    void render();
    QCoro::Task<void> review(HomeWidgetPreviewItem item);

    Kind m_kind;
    QList<HomeWidgetPreviewItem> m_items;
    QColor m_accent;
    std::function<void()> m_onChanged;
    QSet<QString> m_handled;
    bool m_open = false;
    QVBoxLayout *m_layout = nullptr;
};

} // namespace solmek
