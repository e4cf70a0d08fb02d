#pragma once

#include <QByteArrayView>

#include <functional>

// A control whose events a form description can bind to a handler by name ("OnChange",
// "OnExit", "OnClick"). bindEvent returns false for an event the control does not have.
class TEventSource {
public:
    using Fire = std::function<void()>;
    virtual bool bindEvent(QByteArrayView event, Fire fire) = 0;

protected:
    ~TEventSource() = default;
};
