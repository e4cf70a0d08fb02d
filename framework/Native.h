#pragma once

#include <memory>

// The backend's objects behind the framework's: each backend defines these three classes, and
// only it can delete them.
class NativeApplication;
class NativeForm;
class NativeControl;

struct NativeDeleter {
    void operator()(NativeApplication* native) const;
    void operator()(NativeForm* native) const;
    void operator()(NativeControl* native) const;
};

template <class Native>
using NativePtr = std::unique_ptr<Native, NativeDeleter>;
