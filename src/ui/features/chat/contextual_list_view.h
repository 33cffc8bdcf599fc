#pragma once

#include "state/contextual_list_snapshot.h"

#include <QPointer>
#include <QWidget>

namespace solmek {

class ScreenContextRegistrar;

// What every contextual list shares, whatever its record type: it shows the page's list view
// unchanged and, while it is shown, registers its snapshot with the root screen context
// route-less, anew after every change of its inputs; it clears the builder when it goes.
class ContextualListViewBase : public QWidget {
    Q_OBJECT
public:
    ~ContextualListViewBase() override;

    QWidget *child() const { return m_child.data(); }
    ScreenContextRegistrar *registration() const { return m_registration; }

    virtual ScreenSnapshot buildSnapshot() const = 0;

protected:
    ContextualListViewBase(QWidget *child, QWidget *parent);
    // Registers a new builder object, so the registry tells its listeners.
    void inputsChanged();

private:
    QPointer<QWidget> m_child;
    ScreenContextRegistrar *m_registration = nullptr;
};

// Wraps a list page's view so that the assistant is told what the list holds when the user
// starts a conversation from the page.
template <typename T>
class ContextualListView : public ContextualListViewBase {
public:
    ContextualListView(ContextualListInputs<T> inputs, QWidget *child, QWidget *parent = nullptr)
        : ContextualListViewBase(child, parent), m_inputs(std::move(inputs))
    {
    }

    const ContextualListInputs<T> &inputs() const { return m_inputs; }
    void setInputs(ContextualListInputs<T> inputs)
    {
        m_inputs = std::move(inputs);
        inputsChanged();
    }
    void setItems(QList<T> items)
    {
        m_inputs.items = std::move(items);
        inputsChanged();
    }

    ScreenSnapshot buildSnapshot() const override { return m_inputs.buildSnapshot(); }

private:
    ContextualListInputs<T> m_inputs;
};

} // namespace solmek
