/*
 * Shows one of four views in a stack, chosen from the model's state. The constructor builds the
 * loading, not-found and error views, then sync() runs once and again on each change of the model.
 * sync() builds the content when it is first needed, switches the stack and reports a view that
 * differs from the last one. The frame keeps a plain pointer to the model, so the model has to be
 * alive whenever shownView() runs.
 */
#include "kit/record_page_frame.h"

#include "kit/elegant_button_primary.h"
#include "kit/elegant_empty_state.h"
#include "kit/page_error_view.h"
#include "kit/progress_indicator.h"

#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace solmek {

RecordPageFrame::RecordPageFrame(RecordModelBase *model, ContentBuilder content, Texts texts, Options options,
                                 QWidget *parent)
    : QWidget(parent),
      m_model(model),
      m_build(std::move(content)),
      m_texts(std::move(texts)),
      m_options(std::move(options))
{
    setObjectName(QStringLiteral("recordPageFrame"));
    m_model->leaveFailuresToView();
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);

    m_loading = new ListPageFrameState(QAccessible::StaticText, true, this);
    m_loading->setObjectName(QStringLiteral("recordPageLoading"));
    m_loading->setAccessibleName(m_texts.loading);
    {
        auto *column = new QVBoxLayout(m_loading);
        column->setContentsMargins(m_options.padding);
        if (m_options.loadingView) {
            // The given view takes all the height; the ring below sits between two stretches
            // instead, which centre it.
            column->addWidget(m_options.loadingView(), 1);
        } else {
            auto *ring = new CircularLoader(m_loading);
            ring->setAccessibleName(m_texts.loading);
            column->addStretch();
            column->addWidget(ring, 0, Qt::AlignCenter);
            column->addStretch();
        }
    }
    m_stack->addWidget(m_loading);

    m_notFound = new ListPageFrameState(QAccessible::Grouping, false, this);
    m_notFound->setObjectName(QStringLiteral("recordPageNotFound"));
    m_notFound->setAccessibleName(m_texts.notFoundTitle);
    {
        m_notFoundState = new ElegantEmptyState(
            m_options.notFoundIcon ? m_options.notFoundIcon : ElegantEmptyState::kDefaultIcon, m_texts.notFoundTitle,
            m_texts.notFoundLine.isEmpty() ? std::nullopt : std::optional(m_texts.notFoundLine), m_notFound);
        if (!m_texts.notFoundLine.isEmpty())
            m_notFound->setAccessibleDescription(m_texts.notFoundLine);
        auto *column = new QVBoxLayout(m_notFound);
        column->setContentsMargins(m_options.padding);
        column->addStretch();
        column->addWidget(m_notFoundState);
        column->addStretch();
    }
    m_stack->addWidget(m_notFound);

    // The retry closure holds a guarded pointer, so a press after the model's destruction does
    // nothing.
    QPointer<RecordModelBase> target(m_model);
    m_error = new PageErrorView(
        m_texts.error, m_texts.retry, m_options.padding,
        [target] {
            if (target)
                target->reload();
        },
        this);
    m_error->setObjectName(QStringLiteral("recordPageError"));
    m_error->retryButton()->setObjectName(QStringLiteral("recordPageRetry"));
    m_stack->addWidget(m_error);

    connect(m_model, &RecordModelBase::changed, this, [this] { sync(); });
    // Comes last because sync() needs the three views. If the model already holds a record, the
    // content is built right here. The first viewChanged is emitted before a caller can connect,
    // so the initial view has to be read from shownView().
    sync();
}

RecordPageFrame::~RecordPageFrame() = default;

QWidget *RecordPageFrame::errorView() const { return m_error; }

QLabel *RecordPageFrame::failureLabel() const { return m_error->failureLabel(); }

PrimaryButton *RecordPageFrame::retryButton() const { return m_error->retryButton(); }

RecordPageFrame::View RecordPageFrame::shownView() const
{
    switch (m_model->state()) {
    case RecordModelBase::State::loading: return View::loading;
    case RecordModelBase::State::notFound: return View::notFound;
    case RecordModelBase::State::error: return View::error;
    case RecordModelBase::State::loaded: break;
    }
    // A loaded state without a record still counts as loading, so the builder does not run before
    // there is something to show.
    return m_model->hasRecord() ? View::content : View::loading;
}

void RecordPageFrame::sync()
{
    const View view = shownView();
    QWidget *shown = m_loading;
    switch (view) {
    case View::loading: break;
    case View::notFound: shown = m_notFound; break;
    case View::error:
        // Set on every sync, even when the error view is already up, so that a second failure
        // replaces the text of the first.
        m_error->setFailure(m_model->failure());
        shown = m_error;
        break;
    case View::content:
        // The builder must return a widget: a null result would leave m_content unset and have it
        // called again at the next sync.
        if (!m_content) {
            m_content = m_build();
            m_stack->addWidget(m_content);
        }
        shown = m_content;
        break;
    }
    m_stack->setCurrentWidget(shown);
    // The stack has switched by now, and m_lastView is stored before the signal, so a slot sees
    // the new view and a nested sync() does not report it twice.
    if (view != m_lastView) {
        m_lastView = view;
        Q_EMIT viewChanged(view);
    }
}

} // namespace solmek
