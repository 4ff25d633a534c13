#pragma once

#include <QByteArray>

namespace kirvano {

// Ends the launch feedback (a busy pointer, a button in the taskbar) that
// an X11 desktop began for this start, named by the start's id
// (DESKTOP_STARTUP_ID): for a start that only hands over to the running
// board and shows no window of its own. Qt ends it only at a first window.
// Elsewhere nothing is sent: on Wayland the running board ends it by
// coming forward with the start's activation token.
void endLaunchFeedback(const QByteArray &startupId);

} // namespace kirvano
