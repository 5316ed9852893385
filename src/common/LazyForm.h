#pragma once

#include <QWidget>

// A window whose form is built on first use: when it is first shown or its controls are first
// reached through ui(). Every window exists from start-up, so building every form then would
// make start-up grow with each window the program gains.
template <class Base>
class LazyForm : public Base {
public:
    using Base::Base;

    void ensureBuilt() const
    {
        if (m_built)
            return;
        m_built = true;
        auto *self = const_cast<LazyForm *>(this);
        // A form sets its designed size, which would drop a maximized state asked for before.
        const Qt::WindowStates kept =
            self->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
        self->build();
        if (kept)
            self->setWindowState(self->windowState() | kept);
    }
    bool isBuilt() const { return m_built; }
    // A control the form holds in `member`, built first: control(&TfrmX::m_txtNome).
    template <class Window, class Control>
    Control *control(Control *Window::*member) const
    {
        ensureBuilt();
        return static_cast<const Window *>(this)->*member;
    }
    void setVisible(bool visible) override
    {
        if (visible)
            ensureBuilt();
        Base::setVisible(visible);
    }

protected:
    // Sets up the form and wires the window; runs once.
    virtual void build() = 0;

private:
    mutable bool m_built = false;
};
