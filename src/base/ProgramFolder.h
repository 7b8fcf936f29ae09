#pragma once
#include <QString>

// The folder that holds the program's files: the folder named by OVW32_HOME when it is set,
// else the executable's folder.
QString ResolveProgramFolder();
