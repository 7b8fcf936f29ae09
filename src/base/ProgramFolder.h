#pragma once
#include <QString>

// The folder that holds the program's files: the folder named by OVW32_HOME when it is set. An
// installed copy (its executable in a bin folder beside share/ovw32/demo) never writes beside its
// executable, whoever runs it: its folder is the user's own, $XDG_DATA_HOME/ovw32
// (~/.local/share/ovw32), made at the first start and filled with a copy of the installed demo
// folder. Any other copy (a build, an unpacked one) keeps its executable's folder while it may
// write there, and the user's own folder otherwise.
QString ResolveProgramFolder();
