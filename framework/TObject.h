#pragma once

// The root of the framework's objects; an event handler receives the object that raised the
// event as its Sender.
class TObject {
public:
    virtual ~TObject() = default;
};
