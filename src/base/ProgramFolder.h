#pragma once
#include <QString>

// The folder that holds the program's files: the folder named by OVW32_HOME when it is set; else
// the executable's folder when the program may write there; else — an installed copy — the
// user's own folder $XDG_DATA_HOME/ovw32 (~/.local/share/ovw32), made at the first start and
// filled with a copy of the installed demo folder (share/ovw32/demo beside the executable's bin).
QString ResolveProgramFolder();
