#pragma once
#include <QtGlobal>

// Whether the process may still open `count` more descriptors (sockets, files) without passing
// its limit. `held` is any descriptor the process holds, copied to find out.
bool DescriptorsToSpare(qintptr held, int count);
