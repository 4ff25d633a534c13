#include "launchfeedback.h"

namespace kirvano {

// Windows ends a start's busy pointer by itself when the process shows no
// window for a while or exits: nothing to send.
void endLaunchFeedback(const QByteArray &)
{
}

} // namespace kirvano
