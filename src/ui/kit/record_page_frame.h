#pragma once

#include "kit/list_page_frame_state.h"
#include "view_models/record_model_base.h"

#include <QMargins>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QStackedLayout;

namespace solmek {

class CircularLoader;
class ElegantEmptyState;
class PageErrorView;
class PrimaryButton;

// The frame of a detail page over a RecordModel: a loading view while the record loads, a
// not-found view (an icon, a title and a line), an error view with the failure and "Retry"
// (the model's reload), and the page's content once the record is there.
//
// The content is built once, by the builder, when the model first holds a record; the frame
// never rebuilds it. The page keeps it up to date itself: it connects the model's
// recordChanged (an answer, an applied write, a feed's upsert) and refreshes what it shows
// from the model's record(). A load of another id keeps the content widget, hidden behind the
// loading view until the new record arrives.
class RecordPageFrame : public QWidget {
    Q_OBJECT
public:
    using ContentBuilder = std::function<QWidget *()>;
    using ViewBuilder = std::function<QWidget *()>;

    struct Texts {
        QString loading;       // the loading view's accessible name
        QString notFoundTitle; // the not-found view's title (and its name)
        QString notFoundLine;  // the line under it; none when empty
        QString error;         // the error view's heading above the failure
        QString retry = QStringLiteral("Retry");
    };

    struct Options {
        QMargins padding;
        ViewBuilder loadingView;   // a skeleton of the content; a centred ring when absent
        char32_t notFoundIcon = 0; // a glyph of the icon font; 0: the kit's default
    };

    enum class View { loading, notFound, error, content };

    RecordPageFrame(RecordModelBase *model, ContentBuilder content, Texts texts, Options options,
                    QWidget *parent = nullptr);
    ~RecordPageFrame() override;

    RecordModelBase *model() const { return m_model; }
    View shownView() const;
    QWidget *loadingView() const { return m_loading; }
    QWidget *notFoundView() const { return m_notFound; }
    ElegantEmptyState *notFoundState() const { return m_notFoundState; }
    QWidget *errorView() const;
    QLabel *failureLabel() const;
    PrimaryButton *retryButton() const;
    // What the builder made; null until the first record arrived.
    QWidget *content() const { return m_content; }

Q_SIGNALS:
    // The shown view changed.
    void viewChanged(solmek::RecordPageFrame::View view);

private:
    void sync();

    RecordModelBase *m_model;
    ContentBuilder m_build;
    Texts m_texts;
    Options m_options;
    QStackedLayout *m_stack = nullptr;
    ListPageFrameState *m_loading = nullptr;
    ListPageFrameState *m_notFound = nullptr;
    ElegantEmptyState *m_notFoundState = nullptr;
    PageErrorView *m_error = nullptr;
    QWidget *m_content = nullptr;
    std::optional<View> m_lastView;
};

} // namespace solmek
