#include "shell/ShellResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must stand outside any namespace.
static void initShellResources() {
    Q_INIT_RESOURCE(shell);
}

namespace tp::shell {

void InitResources() {
    // The pictures live in this static library; a program that links it registers them once.
    static const bool done = (initShellResources(), true);
    (void)done;
}

} // namespace tp::shell
