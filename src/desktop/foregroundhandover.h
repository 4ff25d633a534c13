#pragma once

namespace kirvano {

// In a later start, before it asks the running board to come forward: lets
// the board take the foreground. Windows gives the foreground only to a
// process that the one in the foreground (this start, which the operator
// just launched) allows; elsewhere the board's own request, with the
// start's activation token where one came, is what counts.
void allowBoardToComeForward();

} // namespace kirvano
