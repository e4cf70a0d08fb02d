/*
 * Reads the caption from the native control at each call.
 */
#include "TButton.h"

#include "Backend.h"

std::string TButton::Caption() const { return backend::ControlText(Native()); }
