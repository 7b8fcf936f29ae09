#include "Descriptors.h"

#if defined(Q_OS_WIN)

// Windows sets no limit of this kind on a process's sockets.
bool DescriptorsToSpare(qintptr, int) { return true; }

#else

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

bool DescriptorsToSpare(qintptr held, int count)
{
    std::vector<int> copies;
    copies.reserve(std::size_t(count));
    bool spare = true;
    for (int i = 0; i < count; ++i) {
        const int copy = ::fcntl(int(held), F_DUPFD_CLOEXEC, 0);
        if (copy < 0) {
            // Any other failure says nothing about the limit.
            spare = errno != EMFILE && errno != ENFILE;
            break;
        }
        copies.push_back(copy);
    }
    for (const int copy : copies)
        ::close(copy);
    return spare;
}

#endif
