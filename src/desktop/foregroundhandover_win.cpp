#include "foregroundhandover.h"

#include <windows.h>

namespace kirvano {

void allowBoardToComeForward()
{
    // The board's process is not known here; only this start's allowance
    // is given, and it lapses at the next input or when this start ends.
    AllowSetForegroundWindow(ASFW_ANY);
}

} // namespace kirvano
